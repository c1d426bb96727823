#include "tables/data_tables.h"

#include <string>

namespace {

/// Rewrites one table's requirement chain: "prev" names the row before, a bare id gets the "have" prefix,
/// and an empty thread continues the one before.
template <typename Table, typename Requirement>
void RewriteChain(Requirement requirement, const std::string& prefix) {
    std::string previousId;
    std::string previousThread;
    for (Table& row : Table::items) {
        std::string& required = row.*requirement;
        if (required == "prev")
            required.assign(prefix).append(previousId);
        else if (!required.empty())
            required.insert(0, prefix);
        if (row.thread.empty())
            row.thread = previousThread;
        else
            previousThread = row.thread;
        previousId = row.id;
    }
}

} // namespace

void Common::PostInitData() {
    RewriteChain<data::upgrade>(&data::upgrade::req_upgrade, "have:upgrade:");
    RewriteChain<data::trophy>(&data::trophy::req_trophy, "have:trophy:");
    // Quests keep their threads, and a requirement other than "prev" stands as written.
    std::string previousId;
    for (data::quest& row : data::quest::items) {
        if (row.req_quest == "prev")
            row.req_quest = "have:quest:" + previousId;
        previousId = row.id;
    }
}

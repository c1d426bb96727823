// Packs content files into a bundle archive and writes the manifest bundle that lists it with its hash.
//
//   marrowby-bundle OUT_DIR BUNDLE_ID [NAME=FILE ...]

#include "core/json.h"
#include "core/safe_file.h"
#include "services/bundles/bundle_archive.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Binary mode keeps newline translation from changing bytes that are packed and then hashed. A
// file that cannot be opened throws, which ends the run with status 1 before anything is written.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: marrowby-bundle OUT_DIR BUNDLE_ID [NAME=FILE ...]\n";
        return 2;
    }
    try {
        const std::string out = argv[1];
        const std::string id = argv[2];
        services::ContentBundle::Entries entries;
        core::Json names = core::Json::array();
        for (int i = 3; i < argc; ++i) {
            std::string arg = argv[i];
            // The split is at the first '=', so a=b=c names the entry a and reads the file b=c.
            auto eq = arg.find('=');
            if (eq == std::string::npos)
                throw std::runtime_error("expected NAME=FILE, got " + arg);
            entries.emplace_back(arg.substr(0, eq), ReadBytes(arg.substr(eq + 1)));
            names.push_back(arg.substr(0, eq));
        }
        // Every bundle says what it holds, so that even one without files is a valid archive.
        entries.insert(entries.begin(),
                       {"bundle.json", core::WriteJson(core::Json{{"id", id}, {"entries", names}})});
        const std::string bytes = services::ContentBundle::Write(entries);
        std::filesystem::create_directories(out);
        // The manifest is itself an archive with a single entry. Its hash covers the finished
        // archive bytes, so nothing may alter them between here and the write.
        const std::string manifest = services::ContentBundle::Write(
            {{services::BundleManifest::kEntry,
              services::BundleManifest::Text({{id, services::BundleHash(bytes)}})}});
        // The archive goes first: if its write fails, the manifest is left alone and does not come
        // to list a bundle that was not stored.
        if (!core::WriteFileSafely(out + "/" + id, bytes) ||
            !core::WriteFileSafely(out + "/Android", manifest))
            return 1;
    } catch (const std::exception& e) {
        std::cerr << "marrowby-bundle: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

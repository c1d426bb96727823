#pragma once

#include "core/json.h"

#include <functional>
#include <memory>
#include <string>

/// An object that is saved or queued as one JSON record.
class IJSONable {
public:
    virtual ~IJSONable() = default;
    /// The object's record.
    virtual core::Json ToDict() const = 0;
    /// Fills the object from a record; false when the object rejects it.
    virtual bool FromDict(const core::Json& dict) = 0;
};

/// Makes the object that belongs to an id, or nullptr for an id it does not know.
using FactoryCreateMethod = std::function<std::shared_ptr<IJSONable>(const std::string& id)>;

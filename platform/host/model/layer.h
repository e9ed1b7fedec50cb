// A layer of the document: a title, visibility and editability, and the group
// art that holds its art. Layers are ordered in the document, index 0 topmost.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/host_types.h"

namespace host {

class Art;

class Layer {
public:
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    HostLayer Handle() const { return reinterpret_cast<HostLayer>(static_cast<uintptr_t>(handleValue_)); }
    uint64_t HandleValue() const { return handleValue_; }
    Art& Group() const { return *group_; }

    std::u16string title;
    bool visible = true;
    bool editable = true;

private:
    friend class Document;
    Layer(uint64_t handleValue, Art* group) : handleValue_(handleValue), group_(group) {}

    uint64_t handleValue_;
    Art* group_;
};

}  // namespace host

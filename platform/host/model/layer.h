// A layer of the document: a title, visibility and editability, and the group
// art that holds its art. Top-level layers are ordered in the document, index 0
// topmost; a sublayer's group art sits among the art of its parent layer's
// group art, so sublayers and art share one paint order.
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
    // The layer holding this one; null for a top-level layer.
    Layer* Parent() const { return parent_; }

    std::u16string title;
    bool visible = true;
    bool editable = true;

private:
    friend class Document;
    Layer(uint64_t handleValue, Art* group) : handleValue_(handleValue), group_(group) {}

    uint64_t handleValue_;
    Art* group_;
    Layer* parent_ = nullptr;
};

}  // namespace host

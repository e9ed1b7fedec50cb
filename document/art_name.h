// Art names and layer titles as UTF-8 byte strings. Names are read and written
// back in the same encoding, so that a name keeps every character it holds.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/host_types.h"
#include "sdk/suites/unicode_string_suite.h"
#include "shell/host_string.h"

// The encoding code of names crossing the host as bytes, both ways.
constexpr int32_t kNameEncoding = kHostEncodingUtf8;

// The art's name and whether it is the host's default name: 0 or the host's code.
HostErr ReadArtName(HostArt art, std::string& name, int32_t& isDefault);
// Sets the art's name: 0 or the host's code.
HostErr WriteArtName(HostArt art, const std::string& name);
// One name for many art: the host's string is made once, and each write is
// one host call. A string that could not be made answers its code at every
// write.
class ArtNameWriter {
public:
    explicit ArtNameWriter(const std::string& name);
    HostErr Write(HostArt art) const;

private:
    HostString text_;
    HostErr error_ = 0;
};
// Whether the art's name is exactly the text; false when it cannot be read.
bool ArtNameIs(HostArt art, const char* text);

// The layer's title: 0 or the host's code.
HostErr ReadLayerTitle(HostLayer layer, std::string& title);
// Sets the layer's title: 0 or the host's code.
HostErr WriteLayerTitle(HostLayer layer, const char* title);
// Whether the layer's title is exactly the text; false when it cannot be read.
bool LayerTitleIs(HostLayer layer, const char* text);
// The topmost layer with the title; null when none has it or the host fails.
HostLayer FindLayerTitled(const char* title);

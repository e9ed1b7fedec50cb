// Reading what the command-line host wrote, from a test: a file's bytes, a
// layer of a read document by its title, and an art's children in order.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/model/document.h"

namespace host_tests {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first layer with the title, or null.
inline const host::Layer* LayerTitled(const host::Document& document, const std::u16string& title) {
    for (int i = 0; i < document.LayerCount(); ++i)
        if (document.LayerAt(i)->title == title) return document.LayerAt(i);
    return nullptr;
}

inline std::vector<const host::Art*> ChildrenOf(const host::Art& art) {
    std::vector<const host::Art*> children;
    for (const host::Art* a = art.FirstChild(); a; a = a->Next()) children.push_back(a);
    return children;
}

}  // namespace host_tests

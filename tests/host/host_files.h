// Reading what the command-line host wrote, from a test: a file's bytes or
// sorted lines, a layer of a read document by its title, and an art's
// children in order.
#pragma once

#include <algorithm>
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

// The lines of a text file, sorted: an SVG's art in any paint order.
inline std::vector<std::string> SortedLines(const std::filesystem::path& path) {
    std::istringstream text(ReadAll(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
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

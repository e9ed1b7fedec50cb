// The document file format: names and limits shared by the reader and the
// writer (docs/document-format.md describes the format).
#pragma once

#include <cstdint>

namespace host {

constexpr const char* kDocumentFormatName = "velmar-document";
constexpr int kDocumentFormatVersion = 1;

// The largest absolute value of a coordinate, width or other geometric number.
constexpr double kMaxFileNumber = 1.0e9;
// Stamps stay below 2^32.
constexpr uint64_t kMaxStamp = 0xFFFFFFFFu;
// A document opened with stamps above this has them renumbered in order, so
// that the changes of a session always fit below kMaxStamp when it is saved.
constexpr uint64_t kRenumberStampsAbove = kMaxStamp / 2;
// Handle values stay exact as JSON numbers. A run whose handles went beyond
// (one that opened a document whose lastHandle was near the top) saves this.
constexpr uint64_t kMaxHandleValue = (uint64_t{1} << 53) - 1;
// A document file is read whole; larger files are refused before they are read.
constexpr uint64_t kMaxDocumentFileSize = uint64_t{1} << 30;
// Reading builds the JSON tree in memory before the document, at up to about
// 30 bytes a byte of text for files of many small numbers. A file whose tree
// would take more than its bound (DocumentTreeLimit, at least this) is refused
// before the tree is built, and a document whose file would be is not saved.
constexpr uint64_t kMaxDocumentTreeBytes = uint64_t{1} << 30;

// Art type names in files.
constexpr const char* kTypeGroup = "group";
constexpr const char* kTypePath = "path";
constexpr const char* kTypeCompoundPath = "compoundPath";
constexpr const char* kTypeRaster = "raster";
constexpr const char* kTypePluginArt = "pluginArt";
// A sublayer, in its place among the art of its parent layer.
constexpr const char* kTypeLayer = "layer";

}  // namespace host

/*
 * Checks that any bytes the reader accepts as a document also write out, read back in and compare
 * equal to the first reading. Bytes the reader refuses pass only if it gave a reason. The answer
 * is empty when everything holds, or text naming the first step that failed.
 */
#include <string>
#include <string_view>

#include "fuzz/fuzz_targets.h"
#include "host/io/document_reader.h"
#include "host/io/document_writer.h"
#include "host/model/document_compare.h"

namespace fuzz {

std::string CheckDocumentRoundTrip(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = host::ReadDocumentText(text, &error);
    // A refusal is accepted as long as the reader filled in the error. Only a refusal with an
    // empty error counts as a failure.
    if (!document) {
        if (error.empty()) return "a refused document gave no reason";
        return {};
    }
    std::string written;
    if (!host::WriteDocumentText(*document, &written, &error))
        return "a document that reads does not write: " + error;
    const auto reread = host::ReadDocumentText(written, &error);
    if (!reread) return "what was written does not read back: " + error;
    const std::string difference = host::FirstDifference(*document, *reread);
    if (!difference.empty()) return "what was written reads back different at " + difference;
    return {};
}

}  // namespace fuzz

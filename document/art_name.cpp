/*
 * Moves art names and layer titles across the host as UTF-8 bytes, turning an ai::Error thrown by
 * the string conversions into its code so that callers get a code, false or null rather than an
 * exception.
 */
#include "document/art_name.h"

#include "shell/ai_error.h"
#include "shell/host_string.h"
#include "shell/suites.h"

namespace {

// The string's bytes: 0 or the host's code of the conversion.
HostErr ToBytes(const HostString& string, std::string& bytes) {
    try {
        string.ToStdString(bytes, kNameEncoding);
    } catch (const ai::Error& error) {
        // Both callers return this code before moving bytes, so a failed conversion never reaches
        // their outputs.
        return error.Code();
    }
    return 0;
}

}  // namespace

HostErr ReadArtName(HostArt art, std::string& name, int32_t& isDefault) {
    HostString text;
    int32_t defaultName = 0;
    if (HostErr err = suites::Art->GetArtName(art, text.Receive(), &defaultName)) return err;
    // name and isDefault are assigned only after both the host read and the conversion succeed, so
    // a failure leaves the caller's values untouched.
    std::string bytes;
    if (HostErr err = ToBytes(text, bytes)) return err;
    name = std::move(bytes);
    isDefault = defaultName;
    return 0;
}

// A temporary writer does the conversion and the write in one call, with a conversion failure
// answered as the write's result.
HostErr WriteArtName(HostArt art, const std::string& name) { return ArtNameWriter(name).Write(art); }

ArtNameWriter::ArtNameWriter(const std::string& name) {
    try {
        text_ = HostString::FromStdString(name, kNameEncoding);
    } catch (const ai::Error& error) {
        error_ = error.Code();
    }
}

HostErr ArtNameWriter::Write(HostArt art) const {
    if (error_ != 0) return error_;
    return suites::Art->SetArtName(art, text_.Handle());
}

bool ArtNameIs(HostArt art, const char* text) {
    std::string name;
    int32_t isDefault = 0;
    return ReadArtName(art, name, isDefault) == 0 && name == text;
}

HostErr ReadLayerTitle(HostLayer layer, std::string& title) {
    HostString text;
    if (HostErr err = suites::Layer->GetLayerTitle(layer, text.Receive())) return err;
    std::string bytes;
    if (HostErr err = ToBytes(text, bytes)) return err;
    title = std::move(bytes);
    return 0;
}

HostErr WriteLayerTitle(HostLayer layer, const char* title) {
    try {
        // The string is made inside the try so that a conversion failure becomes a returned code,
        // like the host's own error.
        const HostString text = HostString::FromCString(title, kNameEncoding);
        return suites::Layer->SetLayerTitle(layer, text.Handle());
    } catch (const ai::Error& error) {
        return error.Code();
    }
}

bool LayerTitleIs(HostLayer layer, const char* text) {
    std::string title;
    return ReadLayerTitle(layer, title) == 0 && title == text;
}

HostLayer FindLayerTitled(const char* title) {
    HostLayer layer = nullptr;
    try {
        const HostString text = HostString::FromCString(title, kNameEncoding);
        if (suites::Layer->FindLayerByTitle(&layer, text.Handle()) != 0) return nullptr;
    } catch (const ai::Error&) {
        return nullptr;
    }
    return layer;
}

/*
 * Stores a spiro blend's per-segment step counts as plug-in art data, in int16 or float32
 * according to the dictionary's version entry. It also edits the counts in memory. ReadVersion
 * runs before the data is decoded, and WriteBlendSteps always writes float32 with version 1.
 */
#include "effects/blend_steps.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "document/art_dictionary.h"
#include "shell/suites.h"

namespace {

constexpr char kVersionKey[] = "version";

int32_t ReadVersion(HostArt art) {
    const ArtDictionary dictionary(art);
    int32_t version = 0;
    if (dictionary.Error() != 0) return 0;
    const HostDictKey key = DictKey(kVersionKey);
    // A missing dictionary, a missing key or a failed read all give 0, which selects the older
    // int16 layout.
    if (!dictionary.Has(key) || suites::Dictionary->GetInteger(dictionary.Handle(), key, &version) != 0) return 0;
    return version;
}

}  // namespace

float BoundedBlendSteps(float steps) {
    // Example: 0.5 gives 1, 500 gives 400, and NaN gives 10.
    if (std::isnan(steps)) return kDefaultBlendSteps;
    if (steps < kMinBlendSteps) return kMinBlendSteps;
    if (steps > kMaxBlendSteps) return kMaxBlendSteps;
    return steps;
}

HostErr ReadBlendSteps(HostArt art, FloatArray& steps) {
    steps.count = 0;
    const int32_t version = ReadVersion(art);
    int32_t size = 0;
    if (HostErr err = suites::PluginGroup->GetPluginArtDataSize(art, &size)) return err;
    if (size <= 0) return 0;
    std::vector<unsigned char> buffer(static_cast<size_t>(size));
    if (HostErr err = suites::PluginGroup->GetPluginArtDataRange(art, buffer.data(), 0, size)) return err;
    const size_t width = version != 0 ? sizeof(float) : sizeof(int16_t);
    // The count is rounded down: 10 bytes of float data give 2 counts, and the last 2 bytes are
    // not read.
    const int32_t count = static_cast<int32_t>(static_cast<size_t>(size) / width);
    steps.Resize(count);
    for (int32_t i = 0; i < count; ++i) {
        const unsigned char* at = buffer.data() + static_cast<size_t>(i) * width;
        if (version != 0) {
            std::memcpy(&steps.items[i], at, sizeof(float));
        } else {
            int16_t whole = 0;
            std::memcpy(&whole, at, sizeof whole);
            steps.items[i] = static_cast<float>(whole);
        }
    }
    return 0;
}

HostErr WriteBlendSteps(HostArt art, const FloatArray& steps) {
    {
        const ArtDictionary dictionary(art);
        if (dictionary.Error() != 0) return dictionary.Error();
        if (HostErr err = suites::Dictionary->SetInteger(dictionary.Handle(), DictKey(kVersionKey), 1)) return err;
    }
    const int32_t bytes = steps.count * static_cast<int32_t>(sizeof(float));
    if (HostErr err = suites::PluginGroup->SetPluginArtDataSize(art, bytes)) return err;
    // The size is set even when there are no counts, which empties the data; there is then nothing
    // to copy.
    if (bytes == 0) return 0;
    return suites::PluginGroup->SetPluginArtDataRange(art, steps.items, 0, bytes);
}

void InsertBlendStep(FloatArray& steps, int32_t index, float value) {
    steps.Append(value);
    // Example: {1,2,3} with index 1 and value 9. After Append the count is 4; 2 floats move up to
    // give {1,2,2,3}, then the slot is set to give {1,9,2,3}.
    std::memmove(steps.items + index + 1, steps.items + index,
                 static_cast<size_t>(steps.count - 1 - index) * sizeof(float));
    steps.items[index] = value;
}

void RemoveBlendStep(FloatArray& steps, int32_t index) {
    // Example: removing index 1 from {1,9,2,3} moves 2 floats down to give {1,2,3,3}; the lower
    // count then leaves out the last one.
    std::memmove(steps.items + index, steps.items + index + 1,
                 static_cast<size_t>(steps.count - 1 - index) * sizeof(float));
    --steps.count;
}

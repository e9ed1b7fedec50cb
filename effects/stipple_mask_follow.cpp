// Stipple art following the art that masks it. The host updates a stipple art
// when its edit group changes; its dots also keep off the line art below it,
// which the host knows nothing of. Each update notes a checksum of that art,
// and after a change every stipple art whose masking art sums differently is
// updated at once, before the preview is drawn, so that its dots follow the
// lines as they are now.
#include <utility>

#include "effects/stipple_plugin_group.h"
#include "geometry/crc32.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kMaskArtStampSelector = 15;

template <class T>
void Sum(uint32_t& sum, const T& value) {
    Crc32Update(sum, &value, static_cast<int32_t>(sizeof value));
}

}  // namespace

uint32_t StippleMaskSum(HostArt stippleArt) {
    uint32_t sum = 0xFFFFFFFFu;
    Sum(sum, StencilStrokeShape(stippleArt));
    const HostErr walked = WalkStencilArt(stippleArt, [&](HostArt art, int16_t type) -> HostErr {
        uintptr_t stamp = 0;
        suites::Art->GetArtTimeStamp(art, kMaskArtStampSelector, &stamp);
        Sum(sum, art);
        Sum(sum, type);
        Sum(sum, stamp);
        return 0;
    });
    Sum(sum, walked);
    return sum;
}

const StipplePluginGroup::MaskUse* StipplePluginGroup::FindMaskUse(HostArt art) const {
    for (int32_t i = 0; i < m_maskUses.count; ++i)
        if (m_maskUses[i].art == art) return &m_maskUses[i];
    return nullptr;
}

void StipplePluginGroup::NoteMaskUse(HostArt art, uint32_t sum) {
    for (int32_t i = 0; i < m_maskUses.count; ++i) {
        if (m_maskUses[i].art == art) {
            m_maskUses[i].sum = sum;
            return;
        }
    }
    m_maskUses.Append(MaskUse{art, sum});
}

HostErr StipplePluginGroup::FollowMasks() {
    // Only the stipple art the document holds now is remembered. An update
    // that fails (refused with its alert, say) keeps the art's dots and stops
    // neither the others nor the preview.
    DynArray<MaskUse> seen;
    const HostErr result = ForEachArt([&](HostArt art) -> HostErr {
        const MaskUse* use = FindMaskUse(art);
        const uint32_t sum = StippleMaskSum(art);
        const bool stale = !use || use->sum != sum;
        seen.Append(MaskUse{art, sum});
        if (stale) Update(art);
        return 0;
    });
    m_maskUses = std::move(seen);
    return result;
}

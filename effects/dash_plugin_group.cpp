// The update of one dash art and the settings it runs with.
#include "effects/dash_plugin_group.h"

#include <cmath>

#include "document/art_walk.h"
#include "document/layer_line_settings.h"
#include "document/name_tags.h"
#include "document/white_color.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

// Dash sizes a layer can hold, in millimetres. The panel keeps sizes between a
// third and three times the line interval; a stored size beyond these bounds
// (a damaged document) is held to them, so that a row of dash cells always
// advances and stays countable.
constexpr float kSmallestDashSize = 0.01f;
constexpr float kLargestDashSize = 1000.0f;

int16_t ArtType(HostArt art) {
    int16_t type = 0;
    if (suites::Art->GetArtType(art, &type) != 0) return 0;
    return type;
}

}  // namespace

bool IsDashPatterned(const HostPathStyle& style) {
    return style.strokePaint != 0 && style.strokeWidth > 0 && style.dashCount > 0;
}

bool HasDashedStroke(HostArt art) {
    HostArt child = nullptr;
    if (suites::Art->GetArtFirstChild(art, &child) != 0) return false;
    while (child) {
        const int16_t type = ArtType(child);
        if (type == kHostArtPath || type == kHostArtCompoundPath) {
            HostPathStyle style{};
            if (suites::PathStyle->GetPathStyle(child, &style, nullptr) == 0 && IsDashPatterned(style)) return true;
        } else if (type == kHostArtGroup && HasDashedStroke(child)) {
            return true;
        }
        if (suites::Art->GetArtSibling(child, &child) != 0) return false;
    }
    return false;
}

HostErr DashPluginGroup::Update(HostArt art) { return UpdateDashArt(art); }

HostErr DashPluginGroup::LoadDashSettings(HostLayer layer) {
    m_dashMode = kDashModeOff;
    HostArt group = nullptr;
    if (HostErr err = suites::Art->GetFirstArtOfLayer(layer, &group)) return err;
    m_dashSetting = DashSetting{};
    ReadDashSetting(group, m_dashSetting.level, m_dashSetting.size);
    // A size that is no positive number leaves the layer undashed.
    if (m_dashSetting.level <= 0 || !(m_dashSetting.size > 0) || !std::isfinite(m_dashSetting.size)) return 0;
    const float sizeMm = std::fmin(std::fmax(m_dashSetting.size, kSmallestDashSize), kLargestDashSize);
    m_dashSetting.size = sizeMm;
    m_dashMode = kDashModeOn;
    m_lowerThreshold = static_cast<float>(m_dashSetting.level * 0.001);
    m_upperThreshold = static_cast<float>(m_dashSetting.level * 0.01);
    const auto s = static_cast<float>(static_cast<double>(sizeMm * 72.0f) / 25.4);
    m_lightInk = static_cast<float>(s * 0.33);
    m_lightGap = static_cast<float>(s * 0.67);
    m_darkInk = static_cast<float>(s * 0.9);
    m_darkGap = static_cast<float>(s * 0.1);
    return 0;
}

HostErr DashPluginGroup::UpdateDashArt(HostArt art) {
    m_art = art;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &m_editGroup)) return err;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &m_resultGroup)) return err;
    if (HostErr err = DisposeChildArt(m_resultGroup)) return err;
    if (!gOriginalImage.m_raster) return 0;
    if (HostErr err = TagDashGroup(m_resultGroup)) return err;

    HostLayer layer = nullptr;
    if (HostErr err = suites::Art->GetLayerOfArt(art, &layer)) return err;
    if (HostErr err = LoadDashSettings(layer)) return err;
    if (m_dashMode == kDashModeOff) return ReleaseDashArt(art, 0);
    if (HostErr err = RebuildDividerCache(layer)) return err;

    m_generated = 0;
    const HostErr walk = ProcessDashMembers(m_editGroup);
    if (walk) return walk;
    if (!m_generated) {
        // Nothing was dashed: the members stand for themselves again, and the
        // copies made of them meanwhile go, so no line is drawn twice.
        if (HostErr err = DisposeChildArt(m_resultGroup)) return err;
        return ReleaseDashArt(art, 0);
    }
    return 0;
}

HostErr DashPluginGroup::ProcessDashPath(HostArt path) {
    if (HostErr err = suites::PathStyle->GetPathStyle(path, &m_pathStyle, nullptr)) return err;
    if (IsDashPatterned(m_pathStyle) && DashSampleCount(path) <= kMostDashSamples) {
        m_inverse = IsWhiteColor(m_pathStyle.strokeColor) ? 1 : 0;
        m_generated = 1;
        return DashPath(path);
    }
    return suites::Art->DuplicateArt(path, kHostPlaceInsideFirst, m_resultGroup, nullptr);
}

// Members from the last to the first; a nested container's own single-member
// flag holds for its children only.
HostErr DashPluginGroup::ProcessDashMembers(HostArt container) {
    HostArt first = nullptr;
    HostArt child = nullptr;
    if (HostErr err = suites::Art->GetArtFirstChild(container, &first)) return err;
    if (HostErr err = suites::Art->GetArtLastChild(container, &child)) return err;
    m_singleMember = child == first ? 1 : 0;
    while (child) {
        HostArt previous = nullptr;
        if (HostErr err = suites::Art->GetArtPriorSibling(child, &previous)) return err;
        HostErr err = 0;
        const int16_t type = ArtType(child);
        // A hidden member stays hidden: it gives neither pieces nor a copy.
        if (type != kHostArtCompoundPath && IsHiddenArt(child)) {
            child = previous;
            continue;
        }
        switch (type) {
            case kHostArtPath:
                err = ProcessDashPath(child);
                break;
            case kHostArtGroup: {
                const uint32_t single = m_singleMember;
                err = ProcessDashMembers(child);
                m_singleMember = single;
                break;
            }
            case kHostArtPlugin: {
                HostArt result = nullptr;
                if (suites::PluginGroup->GetPluginArtResultArt(child, &result) == 0 && result) {
                    const uint32_t single = m_singleMember;
                    err = ProcessDashMembers(result);
                    m_singleMember = single;
                }
                break;
            }
            case kHostArtCompoundPath:
                err = suites::Art->ReorderArt(child, kHostPlaceAbove, m_art);
                break;
            default:
                break;
        }
        if (err) return err;
        child = previous;
    }
    return 0;
}

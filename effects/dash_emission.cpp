// The pieces of one dashed path written into the dash art's result group:
// pieces that continue one another share a group, and a path that is the only
// member of its container starts in the result group itself.
#include "effects/dash_plugin_group.h"
#include "effects/dash_sample_math.h"
#include "shell/suites.h"

namespace {

// Where a solid piece starts or ends: sample index, fraction towards the next
// sample, and arc length.
struct SolidEnd {
    int32_t index;
    double fraction;
    double arc;
};

// The start of a solid piece from sample f: a dashed sample gives the piece
// half of its gap first. False when no sample lies beyond that start.
bool SolidStart(const DashSampleArray& s, int32_t f, SolidEnd& start) {
    if (s[f].state != kDashDashed) {
        start = SolidEnd{f, 0, s[f].arc};
        return true;
    }
    const double arc = s[f].arc + s[f].gap / 2;
    int32_t next = f + 1;
    while (next < s.count && s[next].arc < arc) ++next;
    if (next >= s.count) return false;
    start = SolidEnd{next - 1, FractionBetween(s[next - 1].arc, s[next].arc, arc), arc};
    return true;
}

// The end of a solid piece at sample k, half a gap short of a dashed sample.
// False when that end does not lie beyond the start.
bool SolidFinish(const DashSampleArray& s, int32_t k, const SolidEnd& start, SolidEnd& end) {
    if (s[k].state != kDashDashed) {
        end = SolidEnd{k, 0, s[k].arc};
    } else {
        const double arc = s[k].arc - s[k].gap / 2;
        int32_t j = k - 1;
        while (j >= 0 && s[j].arc > arc) --j;
        if (j < 0) return false;
        end = SolidEnd{j, FractionBetween(s[j].arc, s[j + 1].arc, arc), arc};
    }
    return end.arc > start.arc;
}

}  // namespace

HostErr DashPluginGroup::EmitDashPieces(double totalLength) {
    HostErr result = 0;
    for (int32_t j = 0; j < m_pieces.count && result == 0; ++j) {
        const DashRun piece = m_pieces[j];
        if (m_singleMember && j == 0) {
            m_pieceGroup = m_resultGroup;
        } else if (j == 0 || piece.first != m_pieces[j - 1].last) {
            result = suites::Art->NewArt(kHostArtGroup, kHostPlaceInsideFirst, m_resultGroup, &m_pieceGroup);
            if (result) break;
        }
        if (piece.kind != kDashRunSolid) {
            result = MakeDashes(piece.first, 0, piece.last - 1, 1, piece.kind & kDashRunThin);
            continue;
        }
        // A stretch too short for its trimmed piece is passed over; the rest
        // of the path is still written.
        SolidEnd start{}, end{};
        if (!SolidStart(m_samples, piece.first, start) || !SolidFinish(m_samples, piece.last, start, end)) continue;
        HostArt made = nullptr;
        result = MakeSolidPiece(kHostPlaceInsideFirst, m_pieceGroup, start.index, start.fraction, end.index,
                                end.fraction, made);
        if (result == 0 && made)
            result = ApplyWidthRange(made, start.arc / totalLength, end.arc / totalLength, m_profile);
    }
    return result;
}

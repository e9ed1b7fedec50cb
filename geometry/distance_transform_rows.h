// What each cell of a row has for the distance transform's row passes before
// the offer passed along the row reaches it. The cells do not depend on each
// other here, so these figures are worked out for a whole row at once.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/distance_transform.h"

namespace distance_rows {

// A candidate whose stepped component reaches this came from a far cell or from
// next to one: it carries no offset.
constexpr int32_t kCandidateLimit = 32700;

// Longer than any squared length: an offer that carries nothing.
constexpr uint32_t kNoOffer = 0xFFFFFFFFu;

// The halves of a cell as 32-bit numbers.
inline int32_t LowHalf(DistanceCell cell) { return static_cast<int16_t>(cell & 0xFFFFu); }
inline int32_t HighHalf(DistanceCell cell) { return static_cast<int16_t>(cell >> 16); }

// v^2 in 32 bits without a sign (modulo 2^32 for |v| >= 2^16).
inline uint32_t Square(int32_t v) { return static_cast<uint32_t>(v) * static_cast<uint32_t>(v); }

inline uint32_t SquaredLength(DistanceCell cell) { return Square(LowHalf(cell)) + Square(HighHalf(cell)); }

// What a cell of squared length `length` offers a neighbour along the row: its
// dx stepped by -1 to offer right, by +1 to offer left, and the squared length of
// that, (dx + step)^2 + dy^2; kNoOffer when the stepped dx reaches the limit.
inline uint32_t Offered(DistanceCell cell, uint32_t length, int32_t step) {
    const int32_t dx = LowHalf(cell);
    return dx + step < kCandidateLimit ? length + static_cast<uint32_t>(2 * step * dx + 1) : kNoOffer;
}

// Going right, the first shortest of a cell's own offset and the offer of the
// row across, with its squared length and its key (see Figures).
struct FirstShortest {
    DistanceCell cell;
    uint32_t length;
    uint32_t key;
};

// `stepHigh` is the step in y shifted into the high half: added to the whole
// cell and masked to that half, it steps dy alone with the 16-bit wrap. The offer
// carries nothing when its stepped dy reaches the limit.
inline FirstShortest OwnOrAcross(DistanceCell own, DistanceCell across, uint32_t stepHigh) {
    const DistanceCell offer = (across & 0xFFFFu) | ((across + stepHigh) & 0xFFFF0000u);
    const uint32_t ownLength = SquaredLength(own), length = SquaredLength(offer);
    const bool take = (length < ownLength) & (HighHalf(offer) < kCandidateLimit);
    return take ? FirstShortest{offer, length, length + 1} : FirstShortest{own, ownLength, ownLength};
}

// Squared lengths dx^2 + dy^2 of 16-bit offsets are at most 2^31: exact in 32
// bits without a sign, as are the lengths offered along a row (see RowPasses).
struct Figures {
    // Going right: the first shortest of the cell's own offset and the offer of
    // the row across. Going left: unused.
    std::vector<DistanceCell> shortest;
    // Going right: the squared length of `shortest`, plus one when the row
    // across's offer won, so that an offer from the left wins when its length is
    // below the key. Going left: the squared length of the cell's own offset.
    std::vector<uint32_t> key;
    // The squared length of what the cell offers the next one along the row, dx
    // stepped one cell toward it; kNoOffer when the stepped dx reaches the limit.
    std::vector<uint32_t> offered;

    explicit Figures(int32_t n);
};

// The figures for going right along `row` (n cells): with the offer of the row
// `across` (one step of acrossStepY in y, with the 16-bit wrap of the stored
// form; none when the stepped dy reaches the limit), or without when `across` is
// null.
void GoingRight(const DistanceCell* row, const DistanceCell* across, int acrossStepY, int32_t n, Figures& f);
// The figures for going left along `row`.
void GoingLeft(const DistanceCell* row, int32_t n, Figures& f);

// Both passes over `row` (n >= 1 cells) with the row `across` (or none), in
// AVX2 lanes, giving the cells of RowPasses in distance_transform.cpp. Call only
// when HasAvx2().
void RowPassesAvx2(DistanceCell* row, const DistanceCell* across, int acrossStepY, int32_t n, Figures& f);

}  // namespace distance_rows

// The solver's rounds: six plain ones, then ten in which a compensation plane
// absorbs part of the blurred residual every third round.
#pragma once

constexpr int kPlainRounds = 6;
constexpr int kCompensatedRounds = 10;
constexpr int kRounds = kPlainRounds + kCompensatedRounds;
constexpr int kCompensateEvery = 3;

// Whether round `round` (0 .. kRounds - 1) lets c absorb the blurred residual.
constexpr bool CompensatesInRound(int round) {
    return round >= kPlainRounds && (round - kPlainRounds) % kCompensateEvery == 0;
}

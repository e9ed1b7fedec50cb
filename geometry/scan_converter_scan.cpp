// Cutting rings into y-monotone chains and scanning them row by row.
#include <cassert>
#include <cmath>
#include <cstring>

#include "geometry/scan_converter.h"

bool FillRuleCovers(int32_t rule, int32_t sum) {
    switch (rule) {
        case kFillOutside:
            return sum == 0;
        case kFillNonZero:
            return sum != 0;
        case kFillEvenOdd:
            return (sum & 1) != 0;
        default:
            return sum == -1;
    }
}

// Walks the ring [first, end) and closes a chain wherever y turns from rising to
// falling or back; flat runs join the chain they are in. Chains do not join
// across the ring's start.
void ScanConverter::BuildChains(int32_t first, int32_t end) {
    assert(first >= 0 && first <= end && end <= m_points.count);
    if (first == end) return;
    int32_t direction = 0;
    int32_t start = first;
    int32_t i = first + 1;
    while (i < end) {
        const double y = m_points[i].y;
        const double previous = m_points[i - 1].y;
        if (y > previous) {
            if (direction == -1) {
                m_chains.Append({i - 1, start, -1, i - 1});
                start = i - 1;
            }
            direction = 1;
        } else if (y < previous) {
            if (direction == 1) {
                m_chains.Append({start, i - 1, 1, start});
                start = i - 1;
            }
            direction = -1;
        }
        ++i;
    }
    if (direction == -1) {
        m_chains.Append({end - 1, start, -1, end - 1});
    } else {
        m_chains.Append({start, end - 1, direction, start});
    }
}

// Narrows the clip's rows to those the chains reach; with no chains none are left.
void ScanConverter::ClipRowsToChains() {
    double lo = static_cast<double>(m_clip.bottom) + 1.0;
    double hi = static_cast<double>(m_clip.top) - 1.0;
    for (int32_t k = 0; k < m_chains.count; ++k) {
        lo = std::fmin(lo, m_points[m_chains[k].first].y);
        hi = std::fmax(hi, m_points[m_chains[k].last].y);
    }
    const double top = std::ceil(lo);
    if (top > m_clip.top) m_clip.top = top >= m_clip.bottom ? m_clip.bottom : static_cast<int32_t>(top);
    const double bottom = std::floor(hi) + 1.0;
    if (bottom < m_clip.bottom) m_clip.bottom = bottom <= m_clip.top ? m_clip.top : static_cast<int32_t>(bottom);
}

// Advances every chain that has begun to the edge that reaches the row, records
// the crossing of that edge, and drops the chains that have ended.
void ScanConverter::FindCrossings(int32_t row) {
    const double r = row;
    m_crossings.count = 0;
    for (int32_t k = m_chains.count - 1; k >= 0; --k) {
        MonotoneChain& chain = m_chains[k];
        const Vec2* p = m_points.items;
        if (p[chain.current].y > r) continue;
        bool active = false;
        if (chain.step == 0) {
            active = p[chain.current].y >= r;
        } else {
            while (chain.current != chain.last) {
                const int32_t next = chain.current + chain.step;
                const Vec2& a = p[chain.current];
                const Vec2& b = p[next];
                if (b.y >= r) {
                    if (a.y < r) {
                        const double u = (r - a.y) / (b.y - a.y);
                        m_crossings.Append({u * b.x + (1.0 - u) * a.x, chain.step});
                    }
                    active = true;
                    break;
                }
                chain.current = next;
            }
        }
        if (!active) {
            const size_t after = static_cast<size_t>(m_chains.count - 1 - k);
            std::memmove(&m_chains.items[k], &m_chains.items[k + 1], after * sizeof(MonotoneChain));
            --m_chains.count;
        }
    }
}

// By selection: for each place, the first crossing from there on with the least
// x moves in. The order this gives crossings of equal x decides whether a
// one-pixel span is written where a ring touches itself.
void ScanConverter::SortCrossings() {
    ScanCrossing* c = m_crossings.items;
    for (int32_t k = 0; k + 1 < m_crossings.count; ++k) {
        int32_t least = k;
        for (int32_t j = k + 1; j < m_crossings.count; ++j) {
            if (c[j].x < c[least].x) least = j;
        }
        if (least != k) {
            const ScanCrossing t = c[k];
            c[k] = c[least];
            c[least] = t;
        }
    }
}

// Walks the sorted crossings of the row and writes each filled run within the
// clip's columns. A run starts at the first column at or after its opening
// crossing and ends at the last column at or before its closing one.
void ScanConverter::WriteRow(int32_t row, int32_t rule, void* record, SpanWriter writer) {
    const int32_t left = m_clip.left;
    const int32_t right = m_clip.right;
    bool filled = rule == kFillOutside;
    int32_t sum = 0;
    int32_t start = left;
    for (int32_t k = 0; k < m_crossings.count; ++k) {
        const ScanCrossing& crossing = m_crossings[k];
        const bool beyond = !(crossing.x < right);
        bool now = false;
        if (!beyond) {
            sum += crossing.step;
            now = FillRuleCovers(rule, sum);
        }
        if (now != filled) {
            if (now) {
                const double column = std::ceil(crossing.x);
                if (column >= right) return;
                start = column <= left ? left : static_cast<int32_t>(column);
                filled = true;
            } else {
                const double end = std::floor(crossing.x);
                if (end > right) break;
                if (end >= start) writer(record, row, start, end >= right ? right - 1 : static_cast<int32_t>(end));
                filled = false;
            }
        }
        if (beyond) break;
    }
    if (filled && start < right) writer(record, row, start, right - 1);
}

void ScanConverter::Scan(void* record, int32_t rule, SpanWriter writer) {
    assert(writer);
    if (IntRect::IsEmpty(m_clip)) return;
    for (int32_t row = m_clip.top; row < m_clip.bottom; ++row) {
        FindCrossings(row);
        if (m_crossings.count == 0) {
            if (rule == kFillOutside) {
                writer(record, row, m_clip.left, m_clip.right - 1);
            } else if (m_chains.count == 0) {
                return;
            }
            continue;
        }
        SortCrossings();
        WriteRow(row, rule, record, writer);
    }
}

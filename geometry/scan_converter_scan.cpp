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
                m_chains.Append({i - 1, start, -1, i - 1, -1});
                start = i - 1;
            }
            direction = 1;
        } else if (y < previous) {
            if (direction == 1) {
                m_chains.Append({start, i - 1, 1, start, -1});
                start = i - 1;
            }
            direction = -1;
        }
        ++i;
    }
    if (direction == -1) {
        m_chains.Append({end - 1, start, -1, end - 1, -1});
    } else {
        m_chains.Append({start, end - 1, direction, start, -1});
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
// the crossing of that edge, and drops the chains that have ended. Crossings
// come in chain order, last chain first, each naming its chain.
void ScanConverter::FindCrossings(int32_t row) {
    const double r = row;
    m_crossings.count = 0;
    int32_t removed = 0;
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
                        // k + removed: chains removed after this one moves it down.
                        m_crossings.Append({u * b.x + (1.0 - u) * a.x, chain.step, k + removed});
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
            ++removed;
        }
    }
    for (int32_t i = 0; i < m_crossings.count; ++i) m_crossings[i].chain -= removed;
}

// Orders the crossings by x as a selection sort of them in chain order would:
// for each place, the first crossing from there on with the least x moves in.
// The order this gives crossings of equal x decides whether a one-pixel span is
// written where a ring touches itself, so it is kept exactly.
//
// Chains cross in nearly the same order from one row to the next, so the
// crossings start in the order their chains had in the row before (new chains
// last) and are sorted by insertion, which costs little more than a pass. With
// no two x equal that is the selection's order. Otherwise the selection is
// replayed on positions: at each place only the crossings of the least x are
// candidates, and the one standing first wins.
void ScanConverter::SortCrossings() {
    const int32_t n = m_crossings.count;
    const ScanCrossing* c = m_crossings.items;
    m_order.Resize(n);
    int32_t* order = m_order.items;
    // Crossings of chains that crossed the row before, in that row's order.
    m_slots.Resize(m_previousCrossings);
    for (int32_t i = 0; i < m_previousCrossings; ++i) m_slots[i] = -1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t rank = m_chains[c[i].chain].rank;
        if (rank >= 0) m_slots[rank] = i;
    }
    int32_t placed = 0;
    for (int32_t i = 0; i < m_previousCrossings; ++i)
        if (m_slots[i] >= 0) order[placed++] = m_slots[i];
    for (int32_t i = 0; i < n; ++i)
        if (m_chains[c[i].chain].rank < 0) order[placed++] = i;
    assert(placed == n);
    bool ties = false;
    for (int32_t i = 1; i < n; ++i) {
        const int32_t moving = order[i];
        const double x = c[moving].x;
        int32_t j = i;
        for (; j > 0 && c[order[j - 1]].x > x; --j) order[j] = order[j - 1];
        order[j] = moving;
        if (j > 0 && c[order[j - 1]].x == x) ties = true;
        if (j + 1 <= i && c[order[j + 1]].x == x) ties = true;
    }
    if (ties) ReplaySelection();

    for (int32_t k = 0; k < m_chains.count; ++k) m_chains[k].rank = -1;
    m_sorted.Resize(n);
    for (int32_t i = 0; i < n; ++i) {
        m_sorted[i] = c[order[i]];
        m_chains[c[order[i]].chain].rank = i;
    }
    std::memcpy(m_crossings.items, m_sorted.items, static_cast<size_t>(n) * sizeof(ScanCrossing));
    m_previousCrossings = n;
}

// m_order holds the crossings sorted by x; rewrites it in the selection's order.
// at[i] is the crossing standing at place i as the selection goes, where[e] the
// place of crossing e.
void ScanConverter::ReplaySelection() {
    const int32_t n = m_crossings.count;
    const ScanCrossing* c = m_crossings.items;
    m_slots.Resize(2 * n);
    int32_t* at = m_slots.items;
    int32_t* where = m_slots.items + n;
    for (int32_t i = 0; i < n; ++i) at[i] = where[i] = i;
    int32_t* order = m_order.items;
    for (int32_t first = 0; first < n;) {
        int32_t end = first + 1;
        while (end < n && c[order[end]].x == c[order[first]].x) ++end;
        // Places first .. end - 1 take the crossings of this x, each time the one
        // standing first; the crossing it displaces goes where it stood.
        for (int32_t k = first; k < end; ++k) {
            int32_t best = -1;
            for (int32_t j = first; j < end; ++j) {
                const int32_t e = order[j];
                if (where[e] >= k && (best < 0 || where[e] < where[best])) best = e;
            }
            const int32_t from = where[best], displaced = at[k];
            at[from] = displaced;
            where[displaced] = from;
            at[k] = best;
            where[best] = k;
        }
        first = end;
    }
    for (int32_t i = 0; i < n; ++i) order[i] = at[i];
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
    m_previousCrossings = 0;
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

#include "PresentationTiming.h"

#include <algorithm>
#include <string>

#include "text/CNumber.h"

namespace {

constexpr double BinWidth = 0.01;
constexpr std::size_t Bins = 10001; // 0 to 100 ms, and longer

std::size_t BinOf(double milliseconds)
{
    return std::min(Bins - 1, std::size_t(std::max(0.0, milliseconds) / BinWidth));
}

} // namespace

PresentationTiming::PresentationTiming() : m_periods(Bins), m_spans(Bins) {}

void PresentationTiming::NotePresent(double at)
{
    if (m_lastPresent >= 0) {
        ++m_periods[BinOf(at - m_lastPresent)];
        ++m_periodCount;
    }
    m_lastPresent = at;
}

void PresentationTiming::NoteWait(double at)
{
    NotePresent(at);
}

void PresentationTiming::NoteFlip(double at, bool field, int blanks)
{
    NotePresent(at);
    if (!field) {
        m_lastField = -1;
        return;
    }
    ++m_fields;
    // A field that was to stay n periods is late when it stayed n + 1/2 or more: the flip
    // missed its blank. Judged at the end, against the period measured over the whole run.
    if (blanks > 0 && m_lastField >= 0)
        ++m_spans[BinOf((at - m_lastField) / (blanks + 0.5))];
    m_lastField = at;
}

void PresentationTiming::NoteInterruption()
{
    m_lastPresent = -1;
    m_lastField = -1;
}

double PresentationTiming::Period() const
{
    if (m_periodCount == 0)
        return 0;
    std::uint64_t seen = 0;
    for (std::size_t bin = 0; bin < Bins; ++bin) {
        seen += m_periods[bin];
        if (2 * seen >= m_periodCount)
            return (double(bin) + 0.5) * BinWidth;
    }
    return 0;
}

double PresentationTiming::RefreshRate() const
{
    const double period = Period();
    return period > 0 ? 1000.0 / period : 0;
}

int PresentationTiming::LateFields() const
{
    const std::size_t limit = BinOf(Period());
    int late = 0;
    for (std::size_t bin = limit + 1; bin < Bins; ++bin)
        late += int(m_spans[bin]);
    return late;
}

std::string PresentationTiming::Report() const
{
    return "skellion: " + std::to_string(m_fields) + " fields, " + CNumber(RefreshRate(), 'f', 1) + " Hz, " +
           std::to_string(LateFields()) + " late";
}

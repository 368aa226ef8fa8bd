#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a run's presentations say about the display, for the report on exit: how many fields
// were presented, the refresh rate that the presents kept (the median time between two) and
// how many fields stayed on the screen longer than the blanks they waited for (late flips).
// Times are milliseconds on one clock; the memory is fixed, however long the run.
class PresentationTiming {
public:
    PresentationTiming();

    // A present of the frame already shown returned, after a blank.
    void NoteWait(double at);
    // A flip's present returned. field: a field had been copied into the back buffer; blanks:
    // the blanks waited since the previous flip (0 for a flip at once, after a key).
    void NoteFlip(double at, bool field, int blanks);
    // The surfaces were lost: the next field's time says nothing about the display.
    void NoteInterruption();

    int Fields() const { return m_fields; }
    // Presents per second; 0 before two presents.
    double RefreshRate() const;
    int LateFields() const;
    // "skellion: 1200 fields, 60.0 Hz, 0 late"
    std::string Report() const;

private:
    void NotePresent(double at);
    double Period() const;

    // Histograms of milliseconds in steps of 0.01, the last bin holding all that is longer.
    std::vector<std::uint32_t> m_periods; // between two presents
    std::vector<std::uint32_t> m_spans;   // a field's time on screen per (blanks + 1/2)
    std::uint64_t m_periodCount = 0;
    double m_lastPresent = -1;
    double m_lastField = -1; // when the field now shown was flipped in; -1 when unknown
    int m_fields = 0;
};

#pragma once

// What the decoding libraries say while the importer reads one file on this thread. None of it
// reaches stderr, where the importer's reason is the one line a user should see; what they say
// during the decode can refuse the picture, for they go on after damage and the readers then
// report success. libtiff speaks through its error and warning handlers (which Qt 6.4 leaves as
// libtiff's own, printing), libjpeg through Qt's "qt.gui.imageio" logging. Outside an import,
// both go where they went.
class DecoderMessages {
public:
    DecoderMessages();
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages&) = delete;
    DecoderMessages& operator=(const DecoderMessages&) = delete;

    // Whether libtiff can be heard: false while Qt's TIFF plugin has not brought it in.
    static bool HearTiff();

    // From here on, what is said is about the pixels; before, about the header.
    void StartDecode() { m_decoding = true; }
    bool HeardDamage() const { return m_damage; }
    // Whether the damage heard was an allocation the library could not make.
    bool HeardNoMemory() const { return m_noMemory; }

    void HearTiffComplaint(const char* format);
    void HearQtMessage(const char* text);

private:
    DecoderMessages* m_outer;
    bool m_decoding = false;
    bool m_damage = false;
    bool m_noMemory = false;
};

#include "formats/DecoderMessages.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <dlfcn.h>
#include <link.h>

namespace {

// Initial-exec: the general model would have the programs link the dynamic loader itself.
[[gnu::tls_model("initial-exec")]] thread_local DecoderMessages* Listening = nullptr;

bool Contains(const char* text, const char* const* phrases)
{
    for (; *phrases; ++phrases) {
        if (std::strstr(text, *phrases))
            return true;
    }
    return false;
}

// libtiff's words for an allocation it could not make ("No space for strip buffer").
constexpr const char* TiffNoMemory[] = {"No space", "memory", "allocate", nullptr};

// libjpeg's warnings for entropy-coded data it could not decode; it fills the rest of the
// blocks with grey or garbage and goes on. Other warnings (extraneous bytes between segments,
// an unknown JFIF revision) leave the picture as the file means it.
constexpr const char* JpegDamage[] = {"premature end of data segment", "bad Huffman code",
                                      "bad arithmetic code",           "instead of RST",
                                      "Premature end of JPEG file",    nullptr};

// libtiff comes with Qt's TIFF plugin, so it is found among the loaded libraries rather than
// linked, and its handlers are set once it is there.
using TiffHandler = void (*)(const char*, const char*, va_list);
using SetTiffHandler = TiffHandler (*)(TiffHandler);

std::atomic<TiffHandler> FormerTiffError{nullptr};
std::atomic<TiffHandler> FormerTiffWarning{nullptr};

void TiffComplaint(std::atomic<TiffHandler>& former, const char* module, const char* format, va_list arguments)
{
    if (Listening)
        Listening->HearTiffComplaint(format);
    else if (const TiffHandler handler = former.load())
        handler(module, format, arguments);
}

void TiffError(const char* module, const char* format, va_list arguments)
{
    TiffComplaint(FormerTiffError, module, format, arguments);
}

// A damaged G4 strip is only warned about ("Premature EOL").
void TiffWarning(const char* module, const char* format, va_list arguments)
{
    TiffComplaint(FormerTiffWarning, module, format, arguments);
}

int FindLibtiff(dl_phdr_info* info, std::size_t, void* found)
{
    if (info->dlpi_name && std::strstr(info->dlpi_name, "/libtiff.so")) {
        *static_cast<void**>(found) = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
        return *static_cast<void**>(found) != nullptr;
    }
    return 0;
}

std::atomic<QtMessageHandler> FormerQtHandler{nullptr};

// Qt's image readers log what their libraries say under "qt.gui.imageio" and its subcategories.
void QtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (Listening && context.category && std::strncmp(context.category, "qt.gui.imageio", 14) == 0)
        Listening->HearQtMessage(text.toUtf8().constData());
    else if (const QtMessageHandler former = FormerQtHandler.load())
        former(type, context, text);
    else // another thread's message while ours was being put in place
        std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

// Once; a static's guarded start rather than std::call_once, whose thread-local state would
// have the programs link the dynamic loader.
void HearQt()
{
    [[maybe_unused]] static const bool hearing = (FormerQtHandler = qInstallMessageHandler(QtMessage), true);
}

} // namespace

DecoderMessages::DecoderMessages() : m_outer(Listening)
{
    HearQt();
    Listening = this;
}

DecoderMessages::~DecoderMessages()
{
    Listening = m_outer;
}

bool DecoderMessages::HearTiff()
{
    static std::mutex mutex;
    static bool hearing = false;
    const std::lock_guard lock(mutex);
    if (hearing)
        return true;
    void* library = nullptr;
    dl_iterate_phdr(FindLibtiff, &library);
    if (!library)
        return false;
    const auto setError = reinterpret_cast<SetTiffHandler>(dlsym(library, "TIFFSetErrorHandler"));
    const auto setWarning = reinterpret_cast<SetTiffHandler>(dlsym(library, "TIFFSetWarningHandler"));
    if (!setError || !setWarning)
        return false;
    FormerTiffError = setError(TiffError);
    FormerTiffWarning = setWarning(TiffWarning);
    hearing = true;
    return true;
}

// During the decode every complaint is damage: libtiff says nothing of a strip it decoded.
// The directory's own (a tag libtiff does not know) come with the header and are let be.
void DecoderMessages::HearTiffComplaint(const char* format)
{
    if (!m_decoding)
        return;
    m_damage = true;
    m_noMemory = m_noMemory || Contains(format, TiffNoMemory);
}

void DecoderMessages::HearQtMessage(const char* text)
{
    if (m_decoding && Contains(text, JpegDamage))
        m_damage = true;
}

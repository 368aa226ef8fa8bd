#include "formats/PngWriter.h"

#include <new>

#include <QImage>
#include <QImageWriter>
#include <QIODevice>

#include "files/AtomicFile.h"
#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"

namespace {

// Qt's writer sees a device; its bytes go to the atomic file, whose reason for a failed write
// is kept. The writer is told every write worked: libpng meets a failed one with its default
// error handler, which prints "libpng error: Write Error" beside the program's own reason, so
// the bytes after a failure are dropped and the failure is read from the device afterwards.
class AtomicFileDevice : public QIODevice {
public:
    AtomicFileDevice(AtomicFile& file, FileStatus* status) : m_file(file), m_status(status)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool Failed() const { return m_failed; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 count) override
    {
        if (!m_failed && !m_file.Write(data, std::size_t(count), m_status))
            m_failed = true;
        return count;
    }

private:
    AtomicFile& m_file;
    FileStatus* m_status;
    bool m_failed = false;
};

bool Write(const DibImage& image, const char* fileName, FileStatus* status)
{
    if (!image.IsValid())
        return Fail(status, FileFault::EmptyPicture);
    // The surface sees the bottom-up rows upside down; the copy is upright, with the colour
    // table of an 8-bit picture.
    const QImage upright = image.DrawingContext()->Surface()->mirrored();
    if (upright.isNull())
        return Fail(status, FileFault::NoMemory);
    AtomicFile file;
    if (!file.Open(fileName, status))
        return false;
    AtomicFileDevice device(file, status);
    QImageWriter writer(&device, "png");
    const bool encoded = writer.write(upright);
    if (device.Failed())
        return false;
    if (!encoded)
        return Fail(status, FileFault::PngEncoding);
    return file.Commit(status);
}

} // namespace

bool WritePng(const DibImage& image, const char* fileName, FileStatus* status)
{
    try {
        return Write(image, fileName, status);
    } catch (const std::bad_alloc&) {
        return Fail(status, FileFault::NoMemory);
    }
}

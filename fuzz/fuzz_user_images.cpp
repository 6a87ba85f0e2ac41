// Feeds LoadUserImages a "UserImages.bmp" made from the input. The first byte chooses what the
// path is: the rest of the input as a file (as it is, cut or padded to exactly the size limit,
// or to one byte past it, or behind a symbolic link), or a directory, a FIFO, a link to a FIFO,
// a dangling link or a link to itself. Only a regular file within the limit may give an image,
// and nothing may block.

#include "fuzz_check.h"
#include "platform/draw/user_images.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {

namespace {

enum class Kind : std::uint8_t {
    File,
    FileAtLimit,
    FilePastLimit,
    LinkToFile,
    Directory,
    Fifo,
    LinkToFifo,
    DanglingLink,
    LinkToItself,
    Count
};

// The private folder holding the path under test and what its links lead to.
struct Scratch {
    Scratch() {
        Require(dir.isValid(), "cannot make a temporary folder");
        Require(::mkfifo(fifo.constData(), 0600) == 0, "cannot make a FIFO");
    }

    QTemporaryDir dir;
    QString imagePath = dir.filePath("UserImages.bmp");
    QByteArray image = QFile::encodeName(imagePath);
    QByteArray file = QFile::encodeName(dir.filePath("file.bmp"));
    QByteArray fifo = QFile::encodeName(dir.filePath("fifo.bmp"));
    QByteArray missing = QFile::encodeName(dir.filePath("missing.bmp"));
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

void Remove(const QByteArray& path) {
    if (::unlink(path.constData()) != 0)
        ::rmdir(path.constData());
}

// Writes bytes to path; a non-negative length then cuts or pads the file to that size.
void WriteFile(const QByteArray& path, const std::uint8_t* bytes, std::size_t size,
               off_t length = -1) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0, "cannot write the image file");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        Require(n > 0, "cannot write the image file");
        done += static_cast<std::size_t>(n);
    }
    if (length >= 0)
        Require(::ftruncate(fd, length) == 0, "cannot size the image file");
    ::close(fd);
}

// The file as written: the input's bytes, then the zeros of any padding.
struct WrittenFile {
    const std::uint8_t* bytes;
    std::size_t stored;
    std::size_t size;

    std::uint32_t U8(std::size_t at) const { return at < stored ? bytes[at] : 0; }
    std::uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::int32_t I32(std::size_t at) const {
        return static_cast<std::int32_t>(U16(at) | U16(at + 2) << 16);
    }
};

// An image must have the size its header gives.
void CheckAgainstHeader(const QImage& image, const WrittenFile& file) {
    Require(!image.isNull(), "a null image was returned");
    Require(file.size <= static_cast<std::size_t>(kMaxUserImagesBytes),
            "an image came from a file over the size limit");
    Require(file.size >= 14 + 12, "an image came from a file too short for its headers");
    const bool core = file.I32(14) == 12;
    Require(core || file.size >= 14 + 16, "an image came from a file too short for its headers");
    const std::int32_t width = core ? static_cast<std::int32_t>(file.U16(18)) : file.I32(18);
    const std::int32_t height = core ? static_cast<std::int32_t>(file.U16(20)) : file.I32(22);
    Require(image.width() == width && image.height() == height,
            "the image's size differs from its header's");
}

} // namespace

} // namespace tesu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tesu;
    if (size == 0)
        return 0;
    const Scratch& s = TheScratch();
    const auto kind = static_cast<Kind>(data[0] % static_cast<std::uint8_t>(Kind::Count));
    WrittenFile file{data + 1, size - 1, size - 1};

    Remove(s.image);
    Remove(s.file);
    switch (kind) {
    case Kind::File:
        WriteFile(s.image, file.bytes, file.stored);
        break;
    case Kind::FileAtLimit:
    case Kind::FilePastLimit:
        file.size = kMaxUserImagesBytes + (kind == Kind::FilePastLimit ? 1 : 0);
        file.stored = std::min(file.stored, file.size);
        WriteFile(s.image, file.bytes, file.stored, static_cast<off_t>(file.size));
        break;
    case Kind::LinkToFile:
        WriteFile(s.file, file.bytes, file.stored);
        Require(::symlink(s.file.constData(), s.image.constData()) == 0, "cannot make a link");
        break;
    case Kind::Directory:
        Require(::mkdir(s.image.constData(), 0700) == 0, "cannot make a folder");
        break;
    case Kind::Fifo:
        Require(::mkfifo(s.image.constData(), 0600) == 0, "cannot make a FIFO");
        break;
    case Kind::LinkToFifo:
        Require(::symlink(s.fifo.constData(), s.image.constData()) == 0, "cannot make a link");
        break;
    case Kind::DanglingLink:
        Require(::symlink(s.missing.constData(), s.image.constData()) == 0, "cannot make a link");
        break;
    case Kind::LinkToItself:
        Require(::symlink(s.image.constData(), s.image.constData()) == 0, "cannot make a link");
        break;
    case Kind::Count:
        break;
    }

    const std::optional<QImage> image = LoadUserImages(s.imagePath);
    if (!image)
        return 0;
    Require(kind == Kind::File || kind == Kind::FileAtLimit || kind == Kind::FilePastLimit ||
                kind == Kind::LinkToFile,
            "an image came from a path that is not a regular file or a link to one");
    CheckAgainstHeader(*image, file);
    return 0;
}

void tesu::PrepareTarget() {
    TheScratch();
}

#pragma once

// A scratch folder with folders nested deeper than PATH_MAX allows in one path, made and
// removed folder by folder.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu::test {

// Removes the tree name in the folder parent, folder by folder: a path too long for one call.
inline void RemoveTree(int parent, const char* name) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd >= 0) {
        DIR* dir = ::fdopendir(fd);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string child = entry->d_name;
            if (child == "." || child == "..")
                continue;
            if (entry->d_type == DT_DIR)
                RemoveTree(fd, child.c_str());
            else
                ::unlinkat(fd, child.c_str(), 0);
        }
        ::closedir(dir);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Makes folders in base, each named by 200 bytes of fill, until the path is longer than
// PATH_MAX, and returns it.
inline QByteArray MakeDeepFolder(const QByteArray& base, char fill) {
    QByteArray path = base;
    const QByteArray part(200, fill);
    int folder = ::open(path.constData(), O_PATH | O_DIRECTORY);
    while (path.size() <= PATH_MAX) {
        EXPECT_EQ(::mkdirat(folder, part.constData(), 0700), 0);
        const int next = ::openat(folder, part.constData(), O_PATH | O_DIRECTORY);
        ::close(folder);
        folder = next;
        path += '/' + part;
    }
    ::close(folder);
    return path;
}

// Makes an empty file, or a FIFO, named last in the folder at the absolute path.
inline void MakeIn(const QByteArray& path, const QByteArray& last, bool fifo) {
    int at = ::open("/", O_PATH | O_DIRECTORY);
    for (const QByteArray& part : path.mid(1).split('/')) {
        const int next = ::openat(at, part.constData(), O_PATH | O_DIRECTORY);
        ::close(at);
        at = next;
    }
    if (fifo) {
        EXPECT_EQ(::mkfifoat(at, last.constData(), 0600), 0);
    } else {
        const int fd = ::openat(at, last.constData(), O_CREAT | O_WRONLY, 0600);
        EXPECT_GE(fd, 0);
        ::close(fd);
    }
    ::close(at);
}

class DeepFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_scratch.isValid()); }
    void TearDown() override {
        RemoveTree(AT_FDCWD, QFile::encodeName(m_scratch.path()).constData());
    }
    QByteArray DeepFolder(char fill) const {
        return MakeDeepFolder(QFile::encodeName(m_scratch.path()), fill);
    }

    QTemporaryDir m_scratch;
};

} // namespace tesu::test

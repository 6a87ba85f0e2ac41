// Writes the fourteen piece images as 24-bit BMP files <resource id>.bmp into a folder.

#include "resources/pieces/piece_art.h"
#include "resources/resource.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
        return 1;
    }
    for (int kind = 1; kind <= 7; ++kind) {
        for (int owner = 1; owner <= 2; ++owner) {
            const unsigned id = tesu::IDB_PIECE_FIRST + 2 * (kind - 1) + (owner - 1);
            const QString path = folder.filePath(QString::number(id) + ".bmp");
            // Without an alpha channel the BMP writer stores 24 bits per pixel.
            const QImage image =
                tesu::DrawPieceImage(kind, owner).convertToFormat(QImage::Format_RGB888);
            if (!image.save(path, "BMP")) {
                std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}

// Renders the application icon from its SVG into square pictures: render_icon SVG OUT_DIR FILE...
// writes each OUT_DIR/FILE, named <size>.png for a PNG file or <size>.rgba for the rows the
// program reads without a decoder (resources/rgba_image.h).

#include "resources/rgba_image.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Loads the SVG once and renders it anew for each FILE, so every size is drawn from the shapes and
// not scaled from another picture. The first bad name or failed write ends the run and leaves the
// files before it in place. Status 2 stands for wrong arguments, 1 for a failed read or write.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: render_icon SVG OUT_DIR FILE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "render_icon: cannot make %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        // Takes everything after the first dot: "48.png" gives size 48 and "png", while "48.a.png"
        // gives "a.png" and is refused.
        const QString suffix = name.section(QLatin1Char('.'), 1);
        const int size = name.section(QLatin1Char('.'), 0, 0).toInt();
        if (size <= 0 || (suffix != QLatin1String("png") && suffix != QLatin1String("rgba"))) {
            std::fprintf(stderr, "render_icon: bad file name %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // The painter would otherwise stay active on the image until the end of the loop body,
        // past the save.
        painter.end();
        const QString file = out.filePath(name);
        const bool written = suffix == QLatin1String("png") ? image.save(file, "PNG")
                                                            : tesu::WriteRgbaImage(image, file);
        if (!written) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qUtf8Printable(file));
            return 1;
        }
    }
    return 0;
}

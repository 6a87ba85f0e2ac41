// Renders the application icon from its SVG into square PNGs: render_icon SVG OUT_DIR SIZE...
// writes OUT_DIR/<SIZE>.png for each size.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // At least one size is required: the program name, SVG, OUT_DIR and one SIZE make four. Wrong
    // arguments exit with 2, failures to read or write with 1.
    if (argc < 4) {
        std::fputs("usage: render_icon SVG OUT_DIR SIZE...\n", stderr);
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
        // toInt gives 0 for text that is not a number, so "abc", "0" and "-16" all end here. Files
        // of earlier sizes stay written.
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "render_icon: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so without this fill the parts the SVG leaves
        // unpainted would show garbage.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // Ends painting before the image is saved; the painter must not outlive its use of the
        // image.
        painter.end();
        const QString file = out.filePath(QString::number(size) + ".png");
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qUtf8Printable(file));
            return 1;
        }
    }
    return 0;
}

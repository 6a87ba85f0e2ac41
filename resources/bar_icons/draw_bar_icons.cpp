// Writes the drawings of the tool bar's buttons, left to right with the separators left out,
// as one strip a side high for each side: draw_bar_icons OUTDIR SIDE... writes
// OUTDIR/<SIDE>.rgba (resources/rgba_image.h).

#include "resources/bar_icons/bar_icon_art.h"
#include "resources/rgba_image.h"
#include "resources/toolbar.h"

#include <QDir>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <vector>

// Gathers the ids of the buttons first, so a command without a drawing ends the run before any
// strip is written, then paints and saves one strip for each SIDE. All strips share the same order
// of ids, so a button's picture starts at its index times the side. A bad SIDE is met only at its
// turn, when the strips before it are already on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR SIDE...\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
        return 1;
    }
    std::vector<tesu::UINT> ids;
    for (const tesu::ToolBarButton& button : tesu::ToolBarButtons()) {
        if (button.IsSeparator())
            continue;
        if (!tesu::HasBarIconArt(button.id)) {
            std::fprintf(stderr, "%s: no drawing for command %u\n", argv[0], button.id);
            return 1;
        }
        ids.push_back(button.id);
    }
    for (int i = 2; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so the range check refuses that as well.
        const int side = QByteArray(argv[i]).toInt();
        if (side <= 0 || side > 256) {
            std::fprintf(stderr, "%s: bad side %s\n", argv[0], argv[i]);
            return 2;
        }
        QImage strip(side * static_cast<int>(ids.size()), side,
                     QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        {
            // The inner block ends the painter before the strip is handed on for writing.
            QPainter painter(&strip);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (std::size_t at = 0; at < ids.size(); ++at)
                painter.drawImage(side * static_cast<int>(at), 0, tesu::DrawBarIcon(ids[at], side));
        }
        const QString path = folder.filePath(QString::number(side) + ".rgba");
        if (!tesu::WriteRgbaImage(strip, path)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}

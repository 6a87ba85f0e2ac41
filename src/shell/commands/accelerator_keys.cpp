/*
 * Turns each table entry into a window-wide shortcut that calls run with the entry's command id.
 */
#include "shell/commands/accelerator_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QWidget>

namespace tesu {

void InstallAccelerators(QWidget& window, std::span<const Accelerator> table,
                         const std::function<void(UINT)>& run) {
    for (const Accelerator& accelerator : table) {
        const QKeySequence keys = QKeySequence::fromString(
            QString::fromUtf8(accelerator.keys.data(),
                              static_cast<qsizetype>(accelerator.keys.size())),
            QKeySequence::PortableText);
        auto* shortcut = new QShortcut(keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        const UINT id = accelerator.id;
        // The lambda holds its own copies of run and id, so the table need not outlive this call;
        // the shortcut itself is deleted with window.
        QObject::connect(shortcut, &QShortcut::activated, &window, [run, id] { run(id); });
    }
}

} // namespace tesu

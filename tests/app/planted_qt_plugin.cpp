// SPDX-License-Identifier: MIT
// An image format plugin as another user could plant it beside a copy of the program, in the
// folder where Qt looks for plugins by default. Qt loads such a plugin to ask what it can read;
// loading runs its constructor, which leaves a mark (a file named by KESTRIX_TEST_MARK).
#include <QImageIOPlugin>

#include "tests/app/mark_on_load.h"

class PlantedImagePlugin final : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "planted_qt_plugin.json")

public:
    Capabilities capabilities(QIODevice*, const QByteArray&) const override { return {}; }
    QImageIOHandler* create(QIODevice*, const QByteArray& = QByteArray()) const override {
        return nullptr;
    }
};

#include "planted_qt_plugin.moc"

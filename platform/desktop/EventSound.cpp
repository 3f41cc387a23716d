/*
 * Both attempts share one libcanberra context, made on the first call; without it the call fails
 * before looking at the file, and a file that is missing or refused leads on to the theme's event.
 */
#include "platform/desktop/EventSound.h"

#include <QFileInfo>
#include <canberra.h>

namespace desktop {

namespace {
// One context for the run; libcanberra plays on its own threads and keeps the connection.
ca_context *context()
{
    // A failed creation is kept as well: the static then holds null, and later calls return false
    // without trying again.
    static ca_context *ctx = [] {
        ca_context *c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS)
            return static_cast<ca_context *>(nullptr);
        ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "Vantorel Orvinta", nullptr);
        return c;
    }();
    return ctx;
}
} // namespace

bool playSoundFile(const QString &path, const char *fallbackEventId)
{
    ca_context *ctx = context();
    if (!ctx)
        return false;
    if (QFileInfo(path).isFile()) {
        const QByteArray file = QFileInfo(path).absoluteFilePath().toLocal8Bit();
        if (ca_context_play(ctx, 0, CA_PROP_MEDIA_FILENAME, file.constData(), CA_PROP_MEDIA_ROLE, "event",
                            nullptr) == CA_SUCCESS)
            return true;
    }
    return ca_context_play(ctx, 0, CA_PROP_EVENT_ID, fallbackEventId, CA_PROP_MEDIA_ROLE, "event", nullptr)
           == CA_SUCCESS;
}

} // namespace desktop

// Any bytes as a logo: decoded for a cell and whole, as the game would, and never a crash, a leak
// or an allocation beyond the loader's ceilings.
#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "platform/ChargementImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const QByteArray octets =
        QByteArray::fromRawData(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    for (const QSize boite : {QSize(129, 137), QSize()}) {
        QBuffer tampon;
        tampon.setData(octets);
        tampon.open(QIODevice::ReadOnly);
        kestrin::decoderLogo(tampon, boite);
    }
    return 0;
}

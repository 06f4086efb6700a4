// PNG encoding of rendered pictures. A picture of at most 256 colours (every plot without
// smoothed text shades beyond that) is written with a palette, at the smallest bit depth that
// holds it, and compressed with zlib's deflate, strips of rows side by side on several threads:
// a fraction of the time and size of a 32-bit file, with exactly the same pixels. The same
// picture always gives the same bytes.
#pragma once

#include <QByteArray>
#include <QImage>

namespace pmqt {

// The PNG file of image: indexed (colour type 3, bit depth 1, 2, 4 or 8) when image is opaque
// 32-bit RGB of at most 256 colours, otherwise the toolkit's own PNG writer. False when it cannot
// be encoded.
bool EncodePng(const QImage &image, QByteArray &bytes);

// The indexed PNG of image alone; false when image is not opaque 32-bit RGB, has more than 256
// colours, or cannot be compressed.
bool EncodeIndexedPng(const QImage &image, QByteArray &bytes);

} // namespace pmqt

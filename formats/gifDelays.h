#pragma once

#include <QString>
#include <vector>

namespace lumivane {

// What a walk through a GIF file's blocks finds, without decoding the
// pictures: the delay of every picture in hundredths of a second as its
// graphics control block gives it (0 where a picture has none; the
// toolkit's reader turns 0 into 100 ms, which would hide that a frame has no
// time of its own), and whether a picture is damaged.
struct TGifWalk {
    std::vector<int> delays;  // of every whole picture
    int damagedFrame = 0;     // the first picture that cannot be read, from 1; 0 for none
    QString damage;           // what is wrong with it
    bool notGif = false;      // giflib does not take the file for a GIF
};

// A file that ends right after a whole picture (its trailer missing) is
// whole; one that ends or goes wrong inside a picture or its extensions is
// damaged at that picture.
TGifWalk WalkGif(const QString& fileName);

}  // namespace lumivane

#pragma once
// Animation frames made from an animation's base drawing. A frame recipe is a chain of
// steps joined by '+', applied left to right:
//
//   base            the base drawing as it is
//   p:k=v;k=v       the base drawn again with parameters changed (first step only)
//   up:N down:N left:N right:N    shift by N pixels
//   bob             squash by one pixel (the rows above the middle move down)
//   squash:F        scale the height by F, feet kept on the bottom row
//   scale:F         scale about the centre        rot:DEG   rotate about the centre
//   flipx           mirror left to right          flash     every opaque pixel white
//   fade:F          opacity times F               dis:F     a share F of the pixels gone
//   burst:F         pixels fly out from the centre by F of their distance
//   tint:COLOUR:F   opaque pixels mixed F of the way to a palette colour
//
// Throws SourceError (at `pos`) for an unknown step or a malformed argument.
#include <string>

#include "Canvas.h"
#include "Painter.h"

namespace sprites {

class FrameTransform {
public:
    static Canvas Make(const Painter& painter, const Drawing& base, const std::string& recipe, const SourcePos& pos);

private:
    static Canvas Step(const Painter& painter, const Canvas& in, const std::string& step, const SourcePos& pos);
};

}  // namespace sprites

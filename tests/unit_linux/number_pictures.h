#pragma once
// The scale's numbers as the ruler draws them, as text pictures that tests compare: through the
// Qt canvas, in the numbers' font for a screen of a given scale, on an image of this process's
// device pixel ratio with the ratio undone on the painter, as the ruler window paints.

#include <QString>
#include <QStringList>

namespace testing_support {

// A first line "scale S size P margin M" (P the font's pixel size); then, for each text, a line
// "TEXT WIDTH HEIGHT" (its cell, as the canvas measures it) and its picture: the cell with M
// pixels all round, a line a row, '#' where the text's colour lies and '.' elsewhere.
QString NumberPictures(qreal scale, const QStringList& texts);

}  // namespace testing_support

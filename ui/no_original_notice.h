// The notice that art drawn from the original image is made before there is
// one: it shows nothing of the image until the user assigns one.
#pragma once

// Tells the user, in an alert, when the document has no original image.
void SayWhenThereIsNoOriginalImage();

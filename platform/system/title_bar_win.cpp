#include "platform/system/title_bar.h"

namespace platform {

// Windows shows an empty caption as nothing by itself.
void showEmptyCaptionAsNothing(QWidget*) {}

} // namespace platform

#include "window4108/forms/TfrmProjekt.h"

namespace wb::window4108 {

void TfrmProjekt::btnTechAssClick() {}
void TfrmProjekt::btnHoleWerteHeizungClick() {}
void TfrmProjekt::btnAnlagenKopieClick() {}
void TfrmProjekt::btnHoleWerteWBClick() {}

} // namespace wb::window4108

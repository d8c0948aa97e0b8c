// A shop cell.
#include "game/screens/Item.h"

#include "game/audio/AudioManager.h"
#include "game/screens/PopupShop.h"
#include "platform/ui/Image.h"

namespace fl {

void Item::OnStart() {
  if (select) select->SetActive(false);
  if (fill) fill->fillAmount = progress;
  if (unLock && isLock) isLock->SetActive(false);
}

void Item::CheckUnlock() {
  if (unLock && isLock) isLock->SetActive(false);
}

// A locked cell leaves idSelect as it was, but CheckSelect still runs and redraws the frames, so
// the tap ends with the earlier selection applied again.
void Item::OnClick() {
  PlayClick();
  PopupShop* shop = PopupShop::ins;
  if (!shop) return;
  if (unLock) shop->idSelect = id;
  shop->CheckSelect();
}

}  // namespace fl

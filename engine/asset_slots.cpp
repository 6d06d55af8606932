/*
 * Each Replace wrapper hands its platform free call to one template, which frees the slot's old
 * handle unless it is 0 or the fresh one, then stores the fresh handle.
 */
#include "engine/asset_slots.h"

#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

template <typename Free>
void Replace(int& slot, int fresh, Free free) {
    if (slot != 0 && slot != fresh) free(slot);
    slot = fresh;
}

}  // namespace

void ReplaceImage(int& slot, int fresh) { Replace(slot, fresh, plat::FreeImage); }
void ReplaceFont(int& slot, int fresh) { Replace(slot, fresh, plat::FreeImageFont); }
void ReplaceSound(int& slot, int fresh) { Replace(slot, fresh, plat::FreeSound); }

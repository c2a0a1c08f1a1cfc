// Boardtag.cpp: the card-identification library: tells the maker's cards by their entry names
// and gives their card id and model code, from the virtual air.
#include <cstring>
#include <string>

#include "outside/engine/core/Engine.h"

// (name A, name B: 8-bit texts; out card id, out model code; 0; 0) -> nonzero for the maker's
// cards. The outputs are 0 for any other entry or a null name.
extern "C" __attribute__((visibility("default"))) int ZANTI_GetBoardtagEx(const char* nameA, const char* nameB,
                                                                         int* cardId, int* model, int, int) {
  if (cardId) *cardId = 0;
  if (model) *model = 0;
  if (!nameA || !nameB) return 0;
  const auto air = zoutside::engine::Engine::Get().CurrentAir();
  const auto ref = air->FindByNames(std::string(nameA, strnlen(nameA, 128)), std::string(nameB, strnlen(nameB, 128)));
  if (!ref || !ref->card->boardtag.accepted) return 0;
  if (cardId) *cardId = ref->card->boardtag.cardId;
  if (model) *model = ref->card->boardtag.model;
  return 1;
}

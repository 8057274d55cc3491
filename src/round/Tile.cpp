/*
 * Shows or hides the warning overlay through its active flag; without an overlay, showing does
 * nothing and the query answers false.
 */
#include "round/Tile.h"

#include "engine/core/GameObject.h"

void Tile::ShowDropWarning(bool show) {
    if (dropWarning) dropWarning->SetActive(show);
}

bool Tile::IsDropWarningShown() const {
    return dropWarning && dropWarning->activeSelf();
}

/*
 * Puts the popup manager on an object of its own and hands it the popup list and the base sorting
 * order.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/PopupBuilders.h"
#include "screens/PopupUIManager.h"

PopupUIManager* BuildPopupUIManager(engine::Scene& scene, std::vector<PopupUI*> popups) {
    auto* manager = scene.CreateObject("PopupUIManager")->AddComponent<PopupUIManager>();
    manager->startSortingOrder = PopupUIManagerBuilder::StartSortingOrder;
    manager->popupUIs = std::move(popups);
    // Counts the member, not the parameter, which has just been moved from.
    manager->popupStack.reserve(manager->popupUIs.size());  // showing a popup during play allocates nothing
    return manager;
}

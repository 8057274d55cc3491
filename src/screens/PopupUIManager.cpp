/*
 * Keeps the open popups in popupStack, whose last element is the top, and moves backgrounds and
 * sort orders along with it. ShowOnTop pushes, while the closing methods hide a popup, take it off
 * and hand the background on to the new top where one is left. Classes are compared by typeid of
 * the object itself, so its actual class decides.
 */
#include "screens/PopupUIManager.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "util/Extensions.h"

using ferrow::Extensions;

PopupUI* PopupUIManager::ShowOnTop(PopupUI* popup) {
    if (!popupStack.empty()) Extensions::Peek(popupStack)->HideBGImage();
    popup->SetPopupUIManager(this);
    popup->Show();
    popup->ShowBGImage();
    // The size is read before the push: with startSortingOrder 10 and two popups open, the new one
    // gets 10 + 2 + 1 = 13.
    popup->SetSortingOrder(startSortingOrder + static_cast<int>(popupStack.size()) + 1);
    popupStack.push_back(popup);
    TraceLine("PopupUIManager.Show", popup);
    return popup;
}

PopupUI* PopupUIManager::HideTop(const std::type_info* type, std::string_view typeName) {
    if (popupStack.empty()) {
        engine::Log::Warning("[PopupUIManager]Hide(). Empty stack");
        return nullptr;
    }
    PopupUI* top = Extensions::Peek(popupStack);
    // A null type accepts whatever popup is on top.
    if (type && typeid(*top) != *type) {
        engine::Log::Warning(
            engine::Format("[PopupUIManager]Hide(). Not equal type. T : {0}, Current Top : {1}", typeName,
                           top->className()));
        return nullptr;
    }
    return CloseTop();
}

// Hides the top popup, takes it off the stack and shows the background of the new top.
PopupUI* PopupUIManager::CloseTop() {
    PopupUI* top = Extensions::Peek(popupStack);
    top->Hide();
    Extensions::Pop(popupStack);
    TraceLine("PopupUIManager.Hide", top);
    if (!popupStack.empty()) Extensions::Peek(popupStack)->ShowBGImage();
    return top;
}

PopupUI* PopupUIManager::HideAnywhere(const std::type_info& type) {
    if (popupStack.empty()) return nullptr;
    const PopupUI* top = Extensions::Peek(popupStack);
    if (typeid(*top) == type) return CloseTop();
    for (auto it = popupStack.begin(); it != popupStack.end(); ++it) {
        const PopupUI& candidate = **it;
        if (typeid(candidate) != type) continue;
        PopupUI* popup = *it;
        popup->Hide();
        // The erase invalidates the iterator, so the popup was copied out first and the loop is
        // left by returning.
        popupStack.erase(it);
        TraceLine("PopupUIManager.Hide", popup);
        if (!popupStack.empty()) {
            for (PopupUI* shown : popupStack) shown->HideBGImage();
            Extensions::Peek(popupStack)->ShowBGImage();
        }
        return popup;
    }
    return nullptr;
}

void PopupUIManager::HideAll() {
    while (!popupStack.empty()) {
        // Popping without touching the popup below keeps lower backgrounds from flashing on
        // between two closings.
        PopupUI* top = Extensions::Pop(popupStack);
        top->Hide();
        TraceLine("PopupUIManager.Hide", top);
    }
}

void PopupUIManager::TraceLine(std::string_view event, const PopupUI* popup) {
    if (engine::Trace::enabled())
        engine::Trace::Line(event).Field("popup", popup->className()).Field("order", popup->SortingOrder());
}

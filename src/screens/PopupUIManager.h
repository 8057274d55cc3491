#pragma once
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "screens/PopupUI.h"

// Shows and hides the scene's popups as a stack: the newest is drawn on top (the next higher sort order)
// and only the top one shows its background. Callers name a popup by its class and get the instance
// back. A popup matches a class only if it is of exactly that class, never of a subclass. The manager
// makes no popups: it switches the ones wired into popupUIs.
class PopupUIManager : public engine::Behaviour {
  public:
    int startSortingOrder = 0;
    std::vector<PopupUI*> popupUIs;
    std::vector<PopupUI*> popupStack;

    // The first popup of exactly class T, shown on top of the stack; nullptr when there is none.
    template <class T>
    T* Show() {
        for (PopupUI* popup : popupUIs)
            if (popup && typeid(*popup) == typeid(T)) return static_cast<T*>(ShowOnTop(popup));
        return nullptr;
    }
    // Closes the top popup if it is of exactly class T (else warns and changes nothing).
    template <class T>
    T* Hide() {
        return static_cast<T*>(HideTop(&typeid(T), T::ClassName));
    }
    // Closes the top popup, whatever it is.
    void Hide() { HideTop(nullptr, {}); }
    // Closes the first popup of exactly class T wherever it is in the stack, the top first.
    template <class T>
    T* HideCustom() {
        return static_cast<T*>(HideAnywhere(typeid(T)));
    }
    // Closes every popup, from the top down; no background stays shown.
    void HideAll();

  private:
    PopupUI* ShowOnTop(PopupUI* popup);
    PopupUI* HideTop(const std::type_info* type, std::string_view typeName);
    PopupUI* HideAnywhere(const std::type_info& type);
    PopupUI* CloseTop();
    static void TraceLine(std::string_view event, const PopupUI* popup);
};

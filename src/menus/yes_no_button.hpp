#pragma once
#include <string>

#include "menus/dialog_button.hpp"

namespace sl {

// YES and NO show a picture per language, chosen by the copy of `language`
// read at creation.
class yes_no_button : public dialog_button {
public:
    Texture button_image_rus;
    std::string language;

    void start() override;

protected:
    const Texture& picture() const override { return language == "eng" ? button_image : button_image_rus; }
};

}  // namespace sl

#pragma once

// The pages of the e-mail login dialog that the login flow switches to.
class LoginDialog {
public:
    virtual ~LoginDialog() = default;
    virtual void Show_SureToDownload() = 0;
    virtual void Show_Reload() = 0;
    virtual void Close() = 0;
};

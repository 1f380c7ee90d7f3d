// The platform part of the web pages: the host app's web view and document viewer.
#pragma once

class CustomerCenterImpl {
public:
    virtual ~CustomerCenterImpl() = default;
    virtual void open(const char* url) = 0;
    virtual void openLocalFile(const char* path) = 0;
    virtual void openWithSizeFactor(const char* url, float wFactor, float hFactor);
    virtual void onEnd() = 0;
};

// Opens pages through openWeb and documents through openProtocolFile of C2Java.
class CustomerCenter_impl_Android : public CustomerCenterImpl {
public:
    void open(const char* url) override;
    void openLocalFile(const char* path) override;
    // The factors have no effect on Android.
    void openWithSizeFactor(const char* url, float wFactor, float hFactor) override;
    void onEnd() override;
};

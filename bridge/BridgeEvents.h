#pragma once

#include <string>
#include <vector>

#include "engine/events/GameEventArgs.h"

namespace hall {

// Photos the host took or picked and uploaded, as picture addresses in picking order.
class NativateCallPhotoEventArgs : public engine::PooledEventArgs<NativateCallPhotoEventArgs> {
public:
    static NativateCallPhotoEventArgs* Create(std::vector<std::string> str) {
        auto* args = Acquire();
        args->Path = std::move(str);
        return args;
    }
    void Clear() override { Path.clear(); }
    std::vector<std::string> Path;
};

// Text the user entered in the host's keyboard.
class GetAInputeContentEventArgs : public engine::PooledEventArgs<GetAInputeContentEventArgs> {
public:
    static GetAInputeContentEventArgs* Create(std::string str) {
        auto* args = Acquire();
        args->Content = std::move(str);
        return args;
    }
    void Clear() override { Content.clear(); }
    std::string Content;
};

// The outcome of a top-up payment.
class ExchangeEventArgs : public engine::PooledEventArgs<ExchangeEventArgs> {
public:
    static ExchangeEventArgs* Create(bool issuccess, std::string msg) {
        auto* args = Acquire();
        args->IsSuccess = issuccess;
        args->Msg = std::move(msg);
        return args;
    }
    void Clear() override {
        IsSuccess = false;
        Msg.clear();
    }
    bool IsSuccess = false;
    std::string Msg;
};

// The user agreed to download the resources over mobile data.
class StartUpdateResourcesArgs : public engine::PooledEventArgs<StartUpdateResourcesArgs> {
public:
    static StartUpdateResourcesArgs* Create(bool issuccess, const std::string& /*msg*/) {
        auto* args = Acquire();
        args->IsStart = issuccess;
        return args;
    }
    void Clear() override { IsStart = false; }
    bool IsStart = false;
};

}  // namespace hall

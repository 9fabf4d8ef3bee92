#pragma once

#include <string>

#include "engine/events/GameEventArgs.h"

namespace engine {

// A table finished loading. UserData is what the requester passed, so it can tell its own loads
// from others'.
class LoadDataTableSuccessEventArgs : public PooledEventArgs<LoadDataTableSuccessEventArgs> {
public:
    static LoadDataTableSuccessEventArgs* Create(std::string dataTableName, std::string dataTableAssetName,
                                                 const void* userData) {
        auto* args = Acquire();
        args->DataTableName = std::move(dataTableName);
        args->DataTableAssetName = std::move(dataTableAssetName);
        args->UserData = userData;
        return args;
    }
    void Clear() override {
        DataTableName.clear();
        DataTableAssetName.clear();
        UserData = nullptr;
    }

    std::string DataTableName;
    std::string DataTableAssetName;
    const void* UserData = nullptr;
};

// A table could not be loaded: the asset was missing or a row was malformed. The table keeps the
// rows it had.
class LoadDataTableFailureEventArgs : public PooledEventArgs<LoadDataTableFailureEventArgs> {
public:
    static LoadDataTableFailureEventArgs* Create(std::string dataTableName, std::string dataTableAssetName,
                                                 std::string errorMessage, const void* userData) {
        auto* args = Acquire();
        args->DataTableName = std::move(dataTableName);
        args->DataTableAssetName = std::move(dataTableAssetName);
        args->ErrorMessage = std::move(errorMessage);
        args->UserData = userData;
        return args;
    }
    void Clear() override {
        DataTableName.clear();
        DataTableAssetName.clear();
        ErrorMessage.clear();
        UserData = nullptr;
    }

    std::string DataTableName;
    std::string DataTableAssetName;
    std::string ErrorMessage;
    const void* UserData = nullptr;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/AssetBytesLoader.h"
#include "engine/data/DataTable.h"

namespace engine {

class EventBus;

// The data-table store: tables of a row type, created by name, filled asynchronously from assets.
// ReadData only queues; Update (once a frame) starts the queued reads, highest priority first, and
// each finished read fires LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs on the
// bus, so requesters always hear back on a later frame, never inside their own call.
class DataTableManager {
public:
    DataTableManager(EventBus& bus, AssetBytesLoader loader);
    ~DataTableManager();
    DataTableManager(const DataTableManager&) = delete;
    DataTableManager& operator=(const DataTableManager&) = delete;

    // A new empty table, or the existing one of that name when it has the same row type. Nothing
    // (and a logged error) when the name is taken by a table of another row type: tables are never
    // replaced, so pointers to them stay valid until DestroyDataTable.
    template <DataRowType TRow>
    DataTable<TRow>* CreateDataTable(const std::string& name) {
        return dynamic_cast<DataTable<TRow>*>(AddDataTable(std::make_unique<DataTable<TRow>>(name)));
    }
    // The same for a table made elsewhere (by a row-type registry).
    DataTableBase* AddDataTable(std::unique_ptr<DataTableBase> table);

    DataTableBase* GetDataTable(std::string_view name) const;
    template <DataRowType TRow>
    DataTable<TRow>* GetDataTable(std::string_view name) const {
        return dynamic_cast<DataTable<TRow>*>(GetDataTable(name));
    }
    bool HasDataTable(std::string_view name) const { return GetDataTable(name) != nullptr; }
    // Reads still running for the table finish with a failure event.
    bool DestroyDataTable(std::string_view name);
    size_t Count() const { return m_tables.size(); }

    // Queues a read of the asset into the table. An asset key ending in ".txt" is read as the text
    // form, anything else as the binary form. userData comes back in the event untouched.
    void ReadData(const std::string& tableName, std::string assetName, int priority, const void* userData);

    void Update();
    size_t QueuedCount() const { return m_queued.size(); }

private:
    struct Request {
        std::string tableName;
        std::string assetName;
        int priority = 0;
        const void* userData = nullptr;
    };
    struct Entry {
        std::unique_ptr<DataTableBase> table;
        uint64_t serial = 0;
    };
    void Start(Request request);
    void Finish(const Request& request, uint64_t serial, AssetBytes asset);
    void Fail(const Request& request, const std::string& error);

    EventBus& m_bus;
    AssetBytesLoader m_loader;
    std::map<std::string, Entry, std::less<>> m_tables;
    std::vector<Request> m_queued;
    uint64_t m_nextSerial = 1;
    // Loads that finish after the store is gone find this expired and do nothing.
    std::shared_ptr<DataTableManager*> m_self;
};

}  // namespace engine

/*
 * Keeps tables by name and fills them from assets in stages. ReadData queues a request, Update
 * hands the queue to Start in priority order, Start calls the loader, and the loader's callback
 * reaches Finish, which parses the bytes and fires the success event. A failure at any stage after
 * queueing goes through Fail, which logs it and fires the failure event. Because a load may
 * outlast its table or the manager, the callback carries the table's serial and a weak handle to
 * the manager.
 */
#include "engine/data/DataTableManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/data/DataTableEvents.h"
#include "engine/events/EventBus.h"

namespace engine {

DataTableManager::DataTableManager(EventBus& bus, AssetBytesLoader loader)
    : m_bus(bus), m_loader(std::move(loader)), m_self(std::make_shared<DataTableManager*>(this)) {}

DataTableManager::~DataTableManager() = default;

DataTableBase* DataTableManager::AddDataTable(std::unique_ptr<DataTableBase> table) {
    if (table == nullptr) {
        return nullptr;
    }
    auto it = m_tables.find(table->Name());
    if (it != m_tables.end()) {
        DataTableBase& existing = *it->second.table;
        const DataTableBase& incoming = *table;
        // typeid on the dereferenced objects compares their dynamic types, hence the row types. On
        // a match the caller gets the existing table with its rows, and the one passed in is
        // dropped.
        if (typeid(existing) == typeid(incoming)) {
            return &existing;
        }
        Log::Error("data table '" + table->Name() + "' already exists with another row type");
        return nullptr;
    }
    std::string name = table->Name();
    Entry& entry = m_tables[std::move(name)];
    entry.table = std::move(table);
    // Serials are not reused, so a table recreated under an old name can be told from the one
    // destroyed.
    entry.serial = m_nextSerial++;
    return entry.table.get();
}

DataTableBase* DataTableManager::GetDataTable(std::string_view name) const {
    auto it = m_tables.find(name);
    return it == m_tables.end() ? nullptr : it->second.table.get();
}

bool DataTableManager::DestroyDataTable(std::string_view name) {
    auto it = m_tables.find(name);
    if (it == m_tables.end()) {
        return false;
    }
    m_tables.erase(it);
    return true;
}

void DataTableManager::ReadData(const std::string& tableName, std::string assetName, int priority,
                                const void* userData) {
    m_queued.push_back({tableName, std::move(assetName), priority, userData});
}

void DataTableManager::Update() {
    std::vector<Request> batch;
    // Taking the queue first means a ReadData made while these requests start, say from an event
    // handler, waits for the next Update and cannot disturb the loop.
    batch.swap(m_queued);
    // The stable sort keeps queue order among equals: priorities 1, 5, 1 start as 5, then the
    // first 1, then the second.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (Request& request : batch) {
        Start(std::move(request));
    }
}

void DataTableManager::Start(Request request) {
    auto it = m_tables.find(request.tableName);
    if (it == m_tables.end()) {
        Fail(request, "data table '" + request.tableName + "' does not exist");
        return;
    }
    if (!m_loader) {
        Fail(request, "no asset source to read '" + request.assetName + "' from");
        return;
    }
    const uint64_t serial = it->second.serial;
    // A copy is needed because the lambda below moves request away in the same call that passes
    // the name.
    const std::string assetName = request.assetName;
    std::weak_ptr<DataTableManager*> self = m_self;
    m_loader(assetName, [self, serial, request = std::move(request)](AssetBytes asset) {
        if (auto manager = self.lock()) {
            (*manager)->Finish(request, serial, std::move(asset));
        }
    });
}

void DataTableManager::Finish(const Request& request, uint64_t serial, AssetBytes asset) {
    auto it = m_tables.find(request.tableName);
    // If serial 1 was destroyed and its name recreated as serial 2, a late load for 1 fails here
    // instead of filling the new table.
    if (it == m_tables.end() || it->second.serial != serial) {
        Fail(request, "data table '" + request.tableName + "' was destroyed while it loaded");
        return;
    }
    if (!asset.ok) {
        Fail(request, "data table '" + request.tableName + "': " + asset.error);
        return;
    }
    DataTableBase& table = *it->second.table;
    // The suffix match is case-sensitive, so ".TXT" is read as binary.
    const bool text = request.assetName.ends_with(".txt");
    if (auto error = text ? table.ParseText(asset.bytes) : table.ParseBinary(asset.bytes)) {
        Fail(request, *error + " in " + request.assetName);
        return;
    }
    m_bus.Fire(this,
               LoadDataTableSuccessEventArgs::Create(request.tableName, request.assetName, request.userData));
}

void DataTableManager::Fail(const Request& request, const std::string& error) {
    Log::Error("cannot load " + request.assetName + ": " + error);
    m_bus.Fire(this, LoadDataTableFailureEventArgs::Create(request.tableName, request.assetName, error,
                                                           request.userData));
}

}  // namespace engine

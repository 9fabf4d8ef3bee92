#pragma once

// Every record that crosses the wire, with the envelope and the JSON mapping.
#include "backend/records/CommonRecords.h"
#include "backend/records/Envelope.h"
#include "backend/records/GroupTabletRecords.h"
#include "backend/records/HallRecords.h"
#include "backend/records/HostRecords.h"
#include "backend/records/JsonMapping.h"
#include "backend/records/OfferingRecords.h"
#include "backend/records/StartupRecords.h"
#include "backend/records/TabletRecords.h"
#include "backend/records/WalletRecords.h"
#include "backend/records/WishRecords.h"

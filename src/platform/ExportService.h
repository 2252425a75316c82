#pragma once

// Where the export upload goes unless the deployment names another service: the local
// one that the run command starts. The one place that address is written down.
class ExportService {
public:
    static constexpr const char* DEFAULT_URL = "http://127.0.0.1:8765/createExport";
};

// TnDatasource: links a dataset to the controls of a form (nDatasource of every module);
// the renderer observes its state changes.
#pragma once

#include <functional>

class TnClientDataSet;

class TnDatasource
{
public:
    TnClientDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TnClientDataSet* ds) { m_dataSet = ds; }
    bool Enabled = true;
    std::function<void(TnDatasource*)> OnStateChange;
    std::function<void(TnDatasource*)> OnDataChange;

private:
    TnClientDataSet* m_dataSet = nullptr;
};

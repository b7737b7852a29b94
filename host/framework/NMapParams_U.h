// Parameter map of a process: its parameters as the fields of a one-row dataset, one field
// per alias typed by the parameter's kind (dates, integers, decimals, yes/no as 0/1, text),
// so code reads them through a field map like any dataset; an empty or unreadable value is null.
#pragma once

#include "host/data/NFieldMapper_U.h"
#include "host/framework/NpqPowerParam_U.h"

#include <memory>

class TMapParams
{
public:
    explicit TMapParams(TnpqPowerParam& params);
    ~TMapParams();
    TMapParams(const TMapParams&) = delete;
    TMapParams& operator=(const TMapParams&) = delete;

    // Reads the parameters' current values into the row.
    void Carregar();
    TnClientDataSet& DataSet() { return *m_ds; }
    // The field of an alias (without regard to case); Exception when there is none.
    TField* Campo(const QString& alias) const;
    // A field map of class T over the row (members named by alias), bound once.
    template <class T>
    T& Mapa()
    {
        return TnFieldMapper::MapearFields<T>(*m_ds);
    }

private:
    TnpqPowerParam& m_params;
    std::unique_ptr<TnClientDataSet> m_ds;
};

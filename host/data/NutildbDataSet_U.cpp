// ExecutarSQL and its companions, clones and copies, and the bulk writer GravarCDS.
#include "host/data/NutildbDataSet_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutildialeto_U.h"

namespace {

QVariantMap PorNome(const QString& sql, const QVariantList& valores)
{
    const QStringList nomes = Nutildialeto::NomesParametros(sql);
    if (nomes.size() != valores.size())
        throw Exception(QStringLiteral("Número de parâmetros incorreto: esperados %1, informados %2")
                            .arg(nomes.size())
                            .arg(valores.size()));
    QVariantMap r;
    for (int i = 0; i < nomes.size(); ++i)
        r.insert(nomes[i], valores[i]);
    return r;
}

void Indexar(TnClientDataSet& ds, const QString& sql)
{
    QStringList desc;
    const QStringList campos = TnSQLDataSet::CamposOrderBy(sql, ds.FieldNames(), &desc);
    if (campos.isEmpty())
        return;
    ds.AddIndex(QStringLiteral("ORDERBY"), campos.join(';'), 0, desc.join(';'));
    ds.SetIndexName(QStringLiteral("ORDERBY"));
}

} // namespace

TnClientDataSetSQL::TnClientDataSetSQL(TnDMConexao* conexao)
    : TnClientDataSet(QStringLiteral("cdsSQL")), nSQLDataSet(conexao), Provider(&nSQLDataSet)
{
    SetProvider(&Provider);
}

namespace Nutildb {

TnClientDataSet* ExecutarSQL(const QString& sql, const QVariantMap& params, TnDMConexao* conexao)
{
    auto ds = std::make_unique<TnClientDataSetSQL>(conexao);
    ds->nSQLDataSet.SetCommandText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ds->nSQLDataSet.ParamByName(it.key()).SetValue(it.value());
    ds->Open();
    Indexar(*ds, sql);
    ds->First();
    return ds.release();
}

TnClientDataSet* ExecutarSQL(const QString& sql, const QVariantList& valores, TnDMConexao* conexao)
{
    return ExecutarSQL(sql, PorNome(sql, valores), conexao);
}

TnClientDataSet* ExecutarSQL(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> params,
                             TnDMConexao* conexao)
{
    return ExecutarSQL(sql, QVariantMap(params), conexao);
}

TnClientDataSet* ExecutarSQLFDSQLite(const QString& sql, const QVariantMap& params, TnDMConexao* conexao)
{
    TnClientDataSet* ds = ExecutarSQL(sql, params, conexao);
    ds->SetLogChanges(false);
    return ds;
}

void DestruirSQL(TnClientDataSet*& ds)
{
    delete ds;
    ds = nullptr;
}

TnResultadoSQL AbrirSQL(const QString& sql, const QVariantMap& params, TnDMConexao* conexao)
{
    return TnResultadoSQL(ExecutarSQL(sql, params, conexao));
}

bool RefreshSQL(TnClientDataSet* ds, const QVariantMap& params, bool forcar)
{
    auto* sql = dynamic_cast<TnClientDataSetSQL*>(ds);
    if (!sql)
        throw Exception(QStringLiteral("RefreshSQL: o conjunto de dados não foi aberto por ExecutarSQL."));
    bool mudou = false;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        TParam& p = sql->nSQLDataSet.ParamByName(it.key());
        const bool igual = (!p.Value.isValid() && !it.value().isValid())
                           || (p.Value.isValid() && it.value().isValid() && p.Value == it.value()
                               && p.Value.typeId() == it.value().typeId());
        if (!igual) {
            p.SetValue(it.value());
            mudou = true;
        }
    }
    if (mudou || forcar) {
        sql->CancelUpdates();
        sql->Refresh();
        sql->First();
    }
    return mudou;
}

bool RefreshSQL(TnClientDataSet* ds, const QVariantList& valores, bool forcar)
{
    auto* sql = dynamic_cast<TnClientDataSetSQL*>(ds);
    if (!sql)
        throw Exception(QStringLiteral("RefreshSQL: o conjunto de dados não foi aberto por ExecutarSQL."));
    return RefreshSQL(ds, PorNome(sql->nSQLDataSet.CommandText(), valores), forcar);
}

QVariantList GetFieldRecordValues(TnClientDataSet& ds, const QString& campo)
{
    QVariantList r;
    const int indice = ds.FieldByName(campo)->Index();
    const int n = ds.RecordCount();
    r.reserve(n);
    for (int i = 0; i < n; ++i)
        r << ds.ValorNaLinha(i, indice);
    return r;
}

std::unique_ptr<TnClientDataSet> CloneCDS(TnClientDataSet& ds)
{
    return ds.CloneCursor(false);
}

std::unique_ptr<TnClientDataSet> CloneCDSFiltrado(TnClientDataSet& ds, const QString& filtro)
{
    auto c = ds.CloneCursor(false);
    c->SetFilter(filtro);
    c->SetFiltered(!filtro.trimmed().isEmpty());
    c->First();
    return c;
}

std::unique_ptr<TnClientDataSet> ClonarCDS(TnClientDataSet& ds, bool comDados)
{
    auto c = std::make_unique<TnClientDataSetMem>(ds.Name);
    c->CopyStructure(ds);
    c->CreateDataSet();
    if (comDados) {
        c->CopyData(ds);
        c->MergeChangeLog();
    }
    c->First();
    return c;
}

void CopyDataCDS(TnClientDataSet& origem, TnClientDataSet& destino)
{
    destino.CopyData(origem);
}

TnResultadoGravacao GravarCDS(TnClientDataSet& ds, const QString& tabela, const QString& camposChave,
                              bool alterar, bool pararNoErro, TnDMConexao* conexao)
{
    TnDMConexao& con = conexao ? *conexao : ConexaoHost();
    ValidarIdentificador(tabela);
    const QSet<QString> colunas = Nutildata::ColunasDaTabela(con, tabela);
    const QStringList chave = Nutildata::ListaCampos(camposChave);
    std::vector<const TField*> campos;
    QStringList nomes, marcas, sets, onde;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField* f = ds.Fields(i);
        if (f->Coluna() < 0 || !colunas.contains(f->FieldName().toUpper()))
            continue;
        ValidarIdentificador(f->FieldName());
        const QString p = QStringLiteral("vorn_c%1").arg(campos.size());
        campos.push_back(f);
        nomes << f->FieldName();
        marcas << u':' + p;
        if (chave.contains(f->FieldName(), Qt::CaseInsensitive))
            onde << QStringLiteral("%1 = :%2").arg(f->FieldName(), p);
        else
            sets << QStringLiteral("%1 = :%2").arg(f->FieldName(), p);
    }
    for (const QString& k : chave)
        if (!ds.FindField(k) || !colunas.contains(k.toUpper()))
            throw Exception(QStringLiteral("Campo-chave %1 não existe no conjunto de dados ou na tabela %2.").arg(k, tabela));
    if (campos.empty())
        throw Exception(QStringLiteral("Nenhum campo do conjunto de dados existe na tabela %1.").arg(tabela));
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    const QString update = sets.isEmpty() ? QString()
                                          : QStringLiteral("update %1 set %2 where %3")
                                                .arg(tabela, sets.join(QStringLiteral(", ")), onde.join(QStringLiteral(" and ")));
    TnResultadoGravacao r;
    const int n = ds.RecordCount();
    con.StartTransaction(1);
    try {
        QVariantMap params;
        for (int i = 0; i < n; ++i) {
            ds.NaLinha(i, [&] {
                for (size_t c = 0; c < campos.size(); ++c)
                    params.insert(QStringLiteral("vorn_c%1").arg(c), campos[c]->Value());
            });
            try {
                try {
                    con.ExecuteDirect(insert, params);
                    ++r.Inseridos;
                } catch (const EDatabaseError& e) {
                    if (e.Tipo() != TipoErroBanco::ChavePrimaria && e.Tipo() != TipoErroBanco::Unico)
                        throw;
                    if (!alterar || chave.isEmpty()) {
                        ++r.Ignorados;
                    } else {
                        if (!update.isEmpty())
                            ExecutarNaLinha(con, update, params, tabela);
                        ++r.Alterados;
                    }
                }
            } catch (const EDatabaseError& e) {
                if (pararNoErro)
                    throw;
                r.Erros << QStringLiteral("Linha %1: %2").arg(i + 1).arg(e.Message());
            }
        }
    } catch (...) {
        con.RollBack(1);
        throw;
    }
    con.Commit(1);
    return r;
}

} // namespace Nutildb

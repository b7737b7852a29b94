// ExecutarSQL and its companions, clones and copies, and the bulk writer GravarCDS.
#include "host/data/NutildbDataSet_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutildialeto_U.h"

#include <algorithm>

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

QVariant TnLinhaGravacao::Valor(const QString& campo) const
{
    return m_valores.at(Indice(campo));
}

void TnLinhaGravacao::SetValor(const QString& campo, const QVariant& valor)
{
    m_valores[Indice(campo)] = valor;
}

int TnLinhaGravacao::Indice(const QString& campo) const
{
    // the keys are upper case, as callers mostly write them
    auto it = m_indices.constFind(campo);
    if (it == m_indices.constEnd())
        it = m_indices.constFind(campo.toUpper());
    if (it == m_indices.constEnd())
        throw Exception(QStringLiteral("O campo %1 não é gravado.").arg(campo));
    return *it;
}

TnResultadoGravacao GravarCDS(TnClientDataSet& ds, const QString& tabela, const QString& camposChave,
                              bool alterar, bool pararNoErro, TnDMConexao* conexao)
{
    TnOpcoesGravacao opcoes;
    opcoes.Alterar = alterar;
    opcoes.PararNoErro = pararNoErro;
    return GravarCDS(ds, tabela, camposChave, opcoes, conexao);
}

TnResultadoGravacao GravarCDS(TnClientDataSet& ds, const QString& tabela, const QString& camposChave,
                              const TnOpcoesGravacao& opcoes, TnDMConexao* conexao)
{
    TnDMConexao& con = conexao ? *conexao : ConexaoHost();
    ValidarIdentificador(tabela);
    const QSet<QString> colunas = opcoes.Colunas.isEmpty() ? Nutildata::ColunasDaTabela(con, tabela) : opcoes.Colunas;
    const QStringList chave = Nutildata::ListaCampos(camposChave);
    std::vector<const TField*> campos;
    QHash<QString, int> indices;
    // the update binds the other columns first, then the key's
    std::vector<int> ordemUpdate, posChave;
    QStringList nomes, marcas, sets, onde;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField* f = ds.Fields(i);
        if (f->Coluna() < 0 || !colunas.contains(f->FieldName().toUpper()))
            continue;
        ValidarIdentificador(f->FieldName());
        const int c = int(campos.size());
        const QString p = QStringLiteral("vorn_c%1").arg(c);
        campos.push_back(f);
        indices.insert(f->FieldName().toUpper(), c);
        nomes << f->FieldName();
        marcas << u':' + p;
        if (chave.contains(f->FieldName(), Qt::CaseInsensitive)) {
            onde << QStringLiteral("%1 = :%2").arg(f->FieldName(), p);
            posChave.push_back(c);
        } else {
            sets << QStringLiteral("%1 = :%2").arg(f->FieldName(), p);
            ordemUpdate.push_back(c);
        }
    }
    ordemUpdate.insert(ordemUpdate.end(), posChave.begin(), posChave.end());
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
    // PostgreSQL: a taken key is told by the insert itself (no row written), so the rows need no
    // savepoint each; thousands of them in one transaction make every later statement slower
    const bool semSavepoint = con.EhPostgreSQL() && !chave.isEmpty();
    const QString insercao = semSavepoint ? insert + QStringLiteral(" on conflict (%1) do nothing").arg(chave.join(u','))
                                          : insert;
    TnResultadoGravacao r;
    const int n = ds.RecordCount();
    const size_t nc = campos.size();
    con.StartTransaction(1);
    struct Savepoints
    {
        TnDMConexao& con;
        bool trocar;
        bool antes;
        ~Savepoints()
        {
            if (trocar)
                con.SetSavepointPorComando(antes);
        }
    } savepoints{con, semSavepoint, con.SavepointPorComando()};
    if (semSavepoint)
        con.SetSavepointPorComando(false);
    // the same dates come on many rows and writes: each is converted for the engine once
    std::vector<int> colunasData;
    for (size_t c = 0; c < nc; ++c)
        if (campos[c]->DataType() == ftDate)
            colunasData.push_back(int(c));
    thread_local QHash<std::pair<bool, qint64>, QVariant> datasConvertidas;
    if (datasConvertidas.size() > 8192)
        datasConvertidas.clear();
    const bool pg = con.EhPostgreSQL();
    QVariantList gravados;
    auto paraGravar = [&](const QVariantList& vs) -> const QVariantList& {
        if (colunasData.empty())
            return vs;
        gravados = vs;
        for (int c : colunasData) {
            const QVariant& v = vs[c];
            if (v.typeId() != QMetaType::QDate)
                continue;
            const std::pair<bool, qint64> dia{pg, static_cast<const QDate*>(v.constData())->toJulianDay()};
            auto it = datasConvertidas.constFind(dia);
            if (it == datasConvertidas.constEnd())
                it = datasConvertidas.insert(dia, con.ValorParaBind(v));
            gravados[c] = *it;
        }
        return gravados;
    };
    // New rows go kPorComando to a statement that leaves taken keys alone and returns the keys it
    // wrote (whole-number keys only, so they compare as written); a row it left, or every
    // row of a group the database refused as a whole, is then written on its own as below, its
    // AntesGravar called again.
    std::vector<int> colChave;
    bool chaveInteira = !chave.isEmpty();
    for (const QString& k : chave) {
        const int c = indices.value(k.toUpper(), -1);
        const TFieldType t = c < 0 ? ftString : campos[size_t(c)]->DataType();
        if (t != ftInteger && t != ftSmallint && t != ftLargeint) {
            chaveInteira = false;
            break;
        }
        colChave.push_back(c);
    }
    const bool emGrupo = chaveInteira && n > 1;
    constexpr int kPorComando = 50;
    auto textoChave = [&](const QVariantList& vs) {
        QString t;
        for (int c : colChave)
            t += vs[c].toString() + u'\x1f';
        return t;
    };
    auto insercaoEmGrupo = [&](int linhas) {
        QStringList grupos;
        for (int l = 0; l < linhas; ++l) {
            QStringList m;
            for (size_t c = 0; c < nc; ++c)
                m << QStringLiteral(":vorn_c%1_%2").arg(c).arg(l);
            grupos << u'(' + m.join(u',') + u')';
        }
        return QStringLiteral("insert into %1 (%2) values %3 on conflict (%4) do nothing returning %4")
            .arg(tabela, nomes.join(QStringLiteral(", ")), grupos.join(u','), chave.join(u','));
    };
    // the values the row's fields hold, in the order of `campos`
    auto lerLinha = [&](int i, QVariantList& vs) {
        vs.clear();
        vs.reserve(qsizetype(nc));
        ds.NaLinha(i, [&] {
            for (size_t c = 0; c < nc; ++c)
                vs << campos[c]->Value();
        });
    };
    QString textoGrupoCheio;
    try {
        QVariantList valores, valoresUpdate;
        std::vector<QVariantList> grupo;
        int grupoDe = 0, grupoAte = 0;
        std::vector<bool> escrita;
        for (int i = 0; i < n; ++i) {
            if (emGrupo && i == grupoAte) {
                // the next group: read, shown to AntesGravar, written in one statement
                const int linhas = std::min(kPorComando, n - i);
                grupo.assign(size_t(linhas), QVariantList());
                QVariantList todos;
                todos.reserve(qsizetype(linhas) * qsizetype(nc));
                for (int l = 0; l < linhas; ++l) {
                    QVariantList& vs = grupo[size_t(l)];
                    lerLinha(i + l, vs);
                    if (opcoes.AntesGravar) {
                        TnLinhaGravacao linha(indices, vs, i + l);
                        opcoes.AntesGravar(linha);
                    }
                    todos << paraGravar(vs);
                }
                escrita.assign(size_t(linhas), false);
                // a key left to the database (null) could not be told among the ones returned
                const bool chavesDadas = std::all_of(grupo.begin(), grupo.end(), [&](const QVariantList& vs) {
                    return std::none_of(colChave.begin(), colChave.end(), [&](int c) { return vs[c].isNull(); });
                });
                if (linhas == kPorComando && textoGrupoCheio.isEmpty())
                    textoGrupoCheio = insercaoEmGrupo(linhas);
                if (chavesDadas) {
                    try {
                        QSet<QString> escritas;
                        auto cur = con.ExecuteQuery(linhas == kPorComando ? textoGrupoCheio : insercaoEmGrupo(linhas), todos);
                        QVariantList k;
                        k.resize(qsizetype(nc));
                        while (cur->Next()) {
                            for (size_t j = 0; j < colChave.size(); ++j)
                                k[colChave[j]] = cur->Value(int(j));
                            escritas.insert(textoChave(k));
                        }
                        for (int l = 0; l < linhas; ++l)
                            if (escritas.remove(textoChave(grupo[size_t(l)]))) {
                                escrita[size_t(l)] = true;
                                ++r.Inseridos;
                            }
                        if (!escritas.isEmpty())
                            throw Exception(QStringLiteral("A gravação em %1 devolveu chaves que não enviou.").arg(tabela));
                    } catch (const EDatabaseError&) {
                        // without a savepoint (PostgreSQL) the refusal ended the server's transaction
                        if (semSavepoint)
                            throw;
                        // SQLite undid the whole statement: each row goes on its own
                    }
                }
                grupoDe = i;
                grupoAte = i + linhas;
            }
            if (emGrupo && escrita[size_t(i - grupoDe)])
                continue;
            lerLinha(i, valores);
            TnLinhaGravacao linha(indices, valores, i);
            if (opcoes.AntesGravar)
                opcoes.AntesGravar(linha);
            for (int tentativa = 1;; ++tentativa) {
                try {
                    if (con.ExecuteDirect(insercao, paraGravar(valores)) == 0)
                        throw EDatabaseError(QStringLiteral("Chave duplicada em %1.").arg(tabela.toUpper()),
                                             TipoErroBanco::ChavePrimaria, tabela.toUpper());
                    ++r.Inseridos;
                    break;
                } catch (const EDatabaseError& e) {
                    const bool chaveRepetida = e.Tipo() == TipoErroBanco::ChavePrimaria || e.Tipo() == TipoErroBanco::Unico;
                    // without a savepoint any other refusal ended the server's transaction
                    if (semSavepoint && !chaveRepetida)
                        throw;
                    if (opcoes.AoRecusar) {
                        const TUpdateAction acao = opcoes.AoRecusar(linha, e);
                        if (acao == uaRetry && tentativa < 10)
                            continue;
                        if (acao == uaSkip || acao == uaApplied) {
                            ++r.Ignorados;
                            break;
                        }
                        if (acao == uaAbort || opcoes.PararNoErro)
                            throw;
                        r.Erros << QStringLiteral("Linha %1: %2").arg(i + 1).arg(e.Message());
                        break;
                    }
                    try {
                        if (!chaveRepetida)
                            throw;
                        if (!opcoes.Alterar || chave.isEmpty()) {
                            ++r.Ignorados;
                        } else {
                            if (!update.isEmpty()) {
                                valoresUpdate.clear();
                                const QVariantList& vs = paraGravar(valores);
                                for (int c : ordemUpdate)
                                    valoresUpdate << vs[c];
                                if (con.ExecuteDirect(update, valoresUpdate) != 1)
                                    throw EDatabaseError(QStringLiteral("Registro não encontrado ou alterado por outro usuário."),
                                                         TipoErroBanco::NaoEncontrado, tabela.toUpper());
                            }
                            ++r.Alterados;
                        }
                    } catch (const EDatabaseError& e2) {
                        if (opcoes.PararNoErro)
                            throw;
                        r.Erros << QStringLiteral("Linha %1: %2").arg(i + 1).arg(e2.Message());
                    }
                    break;
                }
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

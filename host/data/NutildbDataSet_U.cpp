// ExecutarSQL and its companions, clones and copies, and the bulk writer GravarCDS.
#include "host/data/NutildbDataSet_U.h"

#include "host/data/NConfigGrid_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NComandoPG_U.h"
#include "host/db/NComandoSQLite_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutildialeto_U.h"

#include <algorithm>

namespace {

// Pairs values with the names NomesParametros finds in the text, by position: for ":pA" and ":pB",
// the list 1, 2 gives pA = 1 and pB = 2. A count that differs is refused here, since a shifted
// list would bind values to the wrong names.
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

// Gives the opened dataset a local index that follows the command's ORDER BY. For "order by DATA
// desc, CODIGO" the index fields are "DATA;CODIGO" and the descending ones "DATA". CamposOrderBy
// stops at the first item that is not a column, so the index may cover only the leading items;
// with none, no index is made.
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

// The provider keeps the address of the command that lives in the same object, so the command can
// be changed after construction and the next opening uses it.
TnClientDataSetSQL::TnClientDataSetSQL(TnDMConexao* conexao)
    : TnClientDataSet(QStringLiteral("cdsSQL")), nSQLDataSet(conexao), Provider(&nSQLDataSet)
{
    SetProvider(&Provider);
}

namespace Nutildb {

// The text is set before the values because SetCommandText creates the parameters from it; a name
// that the text does not have makes ParamByName throw. The unique_ptr frees the dataset if
// anything up to the return throws; after release() the caller owns it and must destroy it, for
// instance with DestruirSQL.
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

// Takes the pointer by reference so that the caller's variable becomes null; a second call on it
// then does nothing.
void DestruirSQL(TnClientDataSet*& ds)
{
    delete ds;
    ds = nullptr;
}

TnResultadoSQL AbrirSQL(const QString& sql, const QVariantMap& params, TnDMConexao* conexao)
{
    return TnResultadoSQL(ExecutarSQL(sql, params, conexao));
}

// Sets the given parameters, leaves the others with their values, and runs the command again only
// when one changed or `forcar` asks for it. The answer tells whether a parameter changed, not
// whether the command ran: a forced refresh with the same values returns false.
bool RefreshSQL(TnClientDataSet* ds, const QVariantMap& params, bool forcar)
{
    // The cast also gives null for a null `ds`, which therefore ends in the same exception.
    auto* sql = dynamic_cast<TnClientDataSetSQL*>(ds);
    if (!sql)
        throw Exception(QStringLiteral("RefreshSQL: o conjunto de dados não foi aberto por ExecutarSQL."));
    bool mudou = false;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        TParam& p = sql->nSQLDataSet.ParamByName(it.key());
        // Two values without content are equal; otherwise both the value and its type must match,
        // so an int 5 replaced by a qlonglong 5 counts as a change and runs the command again.
        const bool igual = (!p.Value.isValid() && !it.value().isValid())
                           || (p.Value.isValid() && it.value().isValid() && p.Value == it.value()
                               && p.Value.typeId() == it.value().typeId());
        if (!igual) {
            p.SetValue(it.value());
            mudou = true;
        }
    }
    if (mudou || forcar) {
        // Edits not yet applied are discarded before the rows are read again, so they do not
        // outlive the refresh.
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
    // The names come from the dataset's own command, which is why the cast is needed here before
    // the other overload repeats it.
    return RefreshSQL(ds, PorNome(sql->nSQLDataSet.CommandText(), valores), forcar);
}

// Reads by row position and field index instead of moving through the dataset, so item i of the
// list belongs to row i.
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

// Goes through CloneCursor, unlike ClonarCDS, which creates a dataset of its own and copies the
// rows into it. The grid settings are copied separately in both.
std::unique_ptr<TnClientDataSet> CloneCDS(TnClientDataSet& ds)
{
    auto c = ds.CloneCursor(false);
    Nutilgrid::CopiarConfigGrid(ds, *c);
    return c;
}

std::unique_ptr<TnClientDataSet> CloneCDSFiltrado(TnClientDataSet& ds, const QString& filtro)
{
    auto c = ds.CloneCursor(false);
    Nutilgrid::CopiarConfigGrid(ds, *c);
    c->SetFilter(filtro);
    // A blank filter turns filtering off, so the clone is then not restricted by it. First comes
    // after the filter, to land on a row that passes it.
    c->SetFiltered(!filtro.trimmed().isEmpty());
    c->First();
    return c;
}

// The order matters: the structure must be there before CreateDataSet, and the dataset must exist
// before rows are copied into it. MergeChangeLog then makes the copied rows the starting state, so
// they do not count as pending inserts. Without `comDados` the result is an empty dataset with the
// same fields.
std::unique_ptr<TnClientDataSet> ClonarCDS(TnClientDataSet& ds, bool comDados)
{
    auto c = std::make_unique<TnClientDataSetMem>(ds.Name);
    c->CopyStructure(ds);
    c->CreateDataSet();
    Nutilgrid::CopiarConfigGrid(ds, *c);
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

// Changes the value held for this row's write; the field in the dataset keeps its own.
void TnLinhaGravacao::SetValor(const QString& campo, const QVariant& valor)
{
    m_valores[Indice(campo)] = valor;
}

// Finds a field's position among the written ones. The name is tried as given, which spares a
// conversion when it is already upper case; "codigo" misses at first and is found as "CODIGO". A
// field that the plan left out throws, even if the dataset has it.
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

namespace {

// Rows sent in one grouped insert: 120 rows go as groups of 50, 50 and 20.
constexpr int kPorComando = 50;

// What a write works out from the dataset's fields, the table's columns and the key: worked out
// once for the same ones (and engine) and kept for the next writes.
struct PlanoGravacao
{
    std::vector<int> campos;            // the dataset's fields written, in order
    QHash<QString, int> indices;        // upper-case name -> position in `campos`
    QStringList chave;
    std::vector<int> ordemUpdate;       // the update binds the other columns first, then the key's
    std::vector<int> colChave;          // the key's positions, when it is whole numbers only
    std::vector<bool> ehData;           // per position: a date column
    bool semSavepoint = false;
    // `update` stays empty when no written field may be changed on an existing row, that is, when
    // they are all key or insert-only fields.
    QString tabela, nomes, insercao, update;
    QHash<int, QString> grupos;         // the grouped insert of n rows

    // The marks carry no number, so both arguments are ignored and values must be bound in the
    // order their marks stand in the text. The update needs `ordemUpdate` for this reason.
    QString Marca(int, int) const { return QStringLiteral("?"); }

    // New rows of a group: taken keys left alone, the keys written returned.
    const QString& Grupo(int linhas)
    {
        // The text depends only on the number of rows, so it is built once per size and kept in
        // the plan. Two rows of three columns give "(?,?,?),(?,?,?)".
        auto it = grupos.constFind(linhas);
        if (it != grupos.constEnd())
            return *it;
        QStringList gs;
        for (int l = 0; l < linhas; ++l) {
            QStringList m;
            for (size_t c = 0; c < campos.size(); ++c)
                m << Marca(int(c), l);
            gs << u'(' + m.join(u',') + u')';
        }
        return *grupos.insert(linhas, QStringLiteral("insert into %1 (%2) values %3 on conflict (%4) do nothing returning %4")
                                          .arg(tabela, nomes, gs.join(u','), chave.join(u',')));
    }
};

// Builds the statements and binding orders from the fields marked in `escritos`. A field's
// position in `campos` is its identity from here on: the row values, the name index, the date
// flags and the key columns all use that position and not the dataset's field index.
std::shared_ptr<PlanoGravacao> Planejar(TnClientDataSet& ds, const QString& tabela, const QString& camposChave,
                                        const QSet<QString>& colunas, const std::vector<bool>& escritos, bool pg,
                                        const QSet<QString>& soNaInclusao)
{
    auto p = std::make_shared<PlanoGravacao>();
    p->tabela = tabela;
    p->chave = Nutildata::ListaCampos(camposChave);
    std::vector<int> posChave;
    QStringList nomes, marcas, sets, onde;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        if (!escritos[size_t(i)])
            continue;
        const TField* f = ds.Fields(i);
        // Names are joined into the SQL text and cannot be bound as values, so each is checked
        // first.
        ValidarIdentificador(f->FieldName());
        const int c = int(p->campos.size());
        p->campos.push_back(i);
        p->ehData.push_back(f->DataType() == ftDate);
        p->indices.insert(f->FieldName().toUpper(), c);
        nomes << f->FieldName();
        marcas << p->Marca(c, -1);
        const QString atribuicao = f->FieldName() + QStringLiteral(" = ") + marcas.last();
        // A key field goes to the where clause. Any other goes to the set clause, unless it is
        // insert-only: then it is written on new rows and left alone on existing ones.
        if (p->chave.contains(f->FieldName(), Qt::CaseInsensitive)) {
            onde << atribuicao;
            posChave.push_back(c);
        } else if (!soNaInclusao.contains(f->FieldName().toUpper())) {
            sets << atribuicao;
            p->ordemUpdate.push_back(c);
        }
    }
    // Puts the key's positions last, as the where clause follows the set clause. With CODIGO as
    // key and the fields CODIGO, NOME, VALOR at 0, 1, 2, the text is "set NOME = ?, VALOR = ?
    // where CODIGO = ?" and the order is 1, 2, 0.
    p->ordemUpdate.insert(p->ordemUpdate.end(), posChave.begin(), posChave.end());
    for (const QString& k : std::as_const(p->chave))
        if (!ds.FindField(k) || !colunas.contains(k.toUpper()))
            throw Exception(QStringLiteral("Campo-chave %1 não existe no conjunto de dados ou na tabela %2.").arg(k, tabela));
    if (p->campos.empty())
        throw Exception(QStringLiteral("Nenhum campo do conjunto de dados existe na tabela %1.").arg(tabela));
    p->nomes = nomes.join(QStringLiteral(", "));
    p->insercao = QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, p->nomes, marcas.join(QStringLiteral(", ")));
    if (!sets.isEmpty())
        p->update = QStringLiteral("update %1 set %2 where %3")
                        .arg(tabela, sets.join(QStringLiteral(", ")), onde.join(QStringLiteral(" and ")));
    // PostgreSQL: a taken key is told by the insert itself (no row written), so the rows need no
    // savepoint each; thousands of them in one transaction make every later statement slower
    p->semSavepoint = pg && !p->chave.isEmpty();
    if (p->semSavepoint)
        p->insercao += QStringLiteral(" on conflict (%1) do nothing").arg(p->chave.join(u','));
    // groups only for whole-number keys, so that the keys returned compare as numbers
    for (const QString& k : std::as_const(p->chave)) {
        // A key part that is not written gets -1 and is treated as text, which rules groups out.
        // One such part clears those already collected: a whole-number EMPRESA with a text CODIGO
        // leaves `colChave` empty, and so does a write without a key.
        const int c = p->indices.value(k.toUpper(), -1);
        const TFieldType t = c < 0 ? ftString : ds.Fields(p->campos[size_t(c)])->DataType();
        if (t != ftInteger && t != ftSmallint && t != ftLargeint) {
            p->colChave.clear();
            break;
        }
        p->colChave.push_back(c);
    }
    return p;
}

// The plan of a write, from the ones kept when the fields, columns, key and engine are the same.
std::shared_ptr<PlanoGravacao> Plano(TnClientDataSet& ds, const QString& tabela, const QString& camposChave,
                                     const QSet<QString>& colunas, bool pg, const QSet<QString>& soNaInclusao)
{
    std::vector<bool> escritos(size_t(ds.FieldCount()));
    QString chave = (pg ? QStringLiteral("pg|") : QStringLiteral("sqlite|")) + tabela + u'|' + camposChave;
    // A set has no fixed order, so the names are sorted; otherwise equal options could give
    // different cache keys.
    QStringList soNovos(soNaInclusao.begin(), soNaInclusao.end());
    soNovos.sort();
    chave += u'|' + soNovos.join(u',');
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField* f = ds.Fields(i);
        // Only a field with a column of its own in the row and a namesake in the table is written.
        // Both answers enter the cache key as signs, "+-" being a stored field that the table
        // lacks, together with the type, on which the date flags and the grouping depend.
        const bool guardado = f->Coluna() >= 0, naTabela = colunas.contains(f->FieldName().toUpper());
        escritos[size_t(i)] = guardado && naTabela;
        chave += u'|' + f->FieldName() + u':' + QString::number(int(f->DataType())) + (guardado ? u'+' : u'-')
                 + (naTabela ? u'+' : u'-');
    }
    // Each thread keeps its own plans, so no lock is needed, even though Grupo adds texts to a
    // plan already in use.
    thread_local QHash<QString, std::shared_ptr<PlanoGravacao>> planos;
    auto it = planos.constFind(chave);
    if (it != planos.constEnd())
        return *it;
    auto p = Planejar(ds, tabela, camposChave, colunas, escritos, pg, soNaInclusao);
    // The cache is emptied whole at 64 plans. A write in progress holds its plan by shared_ptr, so
    // a nested write that empties the cache does not take it away.
    if (planos.size() >= 64)
        planos.clear();
    planos.insert(chave, p);
    return p;
}

} // namespace

// Writes the dataset's rows inside one transaction: whole-number keys are tried in groups first,
// and what a group did not write goes row by row, where duplicates and refusals are settled. An
// exception that leaves the loop undoes the whole write; refusals that are only noted in the
// result do not. Without given columns, the table's own are looked up.
TnResultadoGravacao GravarCDS(TnClientDataSet& ds, const QString& tabela, const QString& camposChave,
                              const TnOpcoesGravacao& opcoes, TnDMConexao* conexao)
{
    TnDMConexao& con = conexao ? *conexao : ConexaoHost();
    ValidarIdentificador(tabela);
    const bool pg = con.EhPostgreSQL();
    const std::shared_ptr<PlanoGravacao> plano =
        Plano(ds, tabela, camposChave, opcoes.Colunas.isEmpty() ? Nutildata::ColunasDaTabela(con, tabela) : opcoes.Colunas, pg,
              opcoes.SoNaInclusao);
    const PlanoGravacao& p = *plano;
    // The plan keeps field indexes because it outlives this dataset; the field pointers are taken
    // again for each write.
    std::vector<const TField*> campos;
    for (int i : p.campos)
        campos.push_back(ds.Fields(i));
    const bool semSavepoint = p.semSavepoint;
    TnResultadoGravacao r;
    const int n = ds.RecordCount();
    const size_t nc = campos.size();
    con.StartTransaction(1);
    // Restores the connection's savepoint setting when the function ends, by return or by
    // exception. The earlier value is captured in the initializer, before the setting is switched
    // off below.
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
    thread_local QHash<std::pair<bool, qint64>, QVariant> datasConvertidas;
    // The cache lives as long as the thread, so it is emptied once it passes 8192 dates. Its key
    // includes the engine, because the converted form depends on it.
    if (datasConvertidas.size() > 8192)
        datasConvertidas.clear();
    // the value written in position c (good until the next call)
    auto gravado = [&](size_t c, const QVariant& v) -> const QVariant& {
        // Only a QDate in a date column is converted here. The type check is also what makes the
        // direct read of the variant's content below valid.
        if (!p.ehData[c] || v.typeId() != QMetaType::QDate)
            return v;
        const std::pair<bool, qint64> dia{pg, static_cast<const QDate*>(v.constData())->toJulianDay()};
        auto it = datasConvertidas.constFind(dia);
        if (it == datasConvertidas.constEnd())
            it = datasConvertidas.insert(dia, con.ValorParaBind(v));
        return *it;
    };
    // `usar` runs on the statement `sql` the connection holds prepared on its engine
    auto direto = [&](const QString& sql, auto&& usar) -> int { return con.ComandoDireto(sql, usar); };
    auto ligar = [&](auto& cmd, int base, const QVariantList& vs) {
        // `base` is where the row's first mark stands: in a group with three columns, the third
        // row starts at 6 and fills 6, 7 and 8.
        for (size_t c = 0; c < nc; ++c)
            cmd.Ligar(base + int(c), gravado(c, vs[qsizetype(c)]));
    };
    // New rows go kPorComando to a statement that leaves taken keys alone and returns the keys it
    // wrote; a row it left, or every row of a group the database refused as a whole, is then
    // written on its own as below, its AntesGravar called again.
    const std::vector<int>& colChave = p.colChave;
    // A single row gains nothing from a group and goes straight to the plain insert.
    const bool emGrupo = !colChave.empty() && n > 1;
    // the values the row's fields hold, in the order of `campos`
    auto lerLinha = [&](int i, QVariantList& vs) {
        vs.resize(qsizetype(nc));
        // The fields are read inside NaLinha, so that Value() answers for row i and not for the
        // dataset's current one.
        ds.NaLinha(i, [&] {
            for (size_t c = 0; c < nc; ++c)
                vs[qsizetype(c)] = campos[c]->Value();
        });
    };
    try {
        QVariantList valores;
        std::vector<QVariantList> grupo;
        std::vector<qint64> devolvidas;
        // The current group covers rows from `grupoDe` up to, but not including, `grupoAte`. Both
        // start at 0, so the first row opens the first group.
        int grupoDe = 0, grupoAte = 0;
        std::vector<bool> escrita;
        for (int i = 0; i < n; ++i) {
            if (emGrupo && i == grupoAte) {
                // the next group: read, shown to AntesGravar, written in one statement
                const int linhas = std::min(kPorComando, n - i);
                grupo.resize(size_t(linhas));
                for (int l = 0; l < linhas; ++l) {
                    QVariantList& vs = grupo[size_t(l)];
                    lerLinha(i + l, vs);
                    if (opcoes.AntesGravar) {
                        TnLinhaGravacao linha(p.indices, vs, i + l);
                        opcoes.AntesGravar(linha);
                    }
                }
                escrita.assign(size_t(linhas), false);
                // a key left to the database (null) could not be told among the ones returned
                const bool chavesDadas = std::all_of(grupo.begin(), grupo.end(), [&](const QVariantList& vs) {
                    return std::none_of(colChave.begin(), colChave.end(), [&](int c) { return vs[c].isNull(); });
                });
                if (chavesDadas) {
                    try {
                        devolvidas.clear();
                        direto(plano->Grupo(linhas), [&](auto& cmd) {
                            for (int l = 0; l < linhas; ++l)
                                ligar(cmd, l * int(nc), grupo[size_t(l)]);
                            // Runs for each row the statement returns and appends its key parts to
                            // one flat list; with k parts, returned key d begins at d * k.
                            return cmd.Executar([&] {
                                for (size_t j = 0; j < colChave.size(); ++j)
                                    devolvidas.push_back(cmd.Inteiro(int(j)));
                            });
                        });
                        // each key returned is the row's that holds it first (the others were left);
                        // they come back in the order written, mostly
                        const size_t k = colChave.size(), devolvidos = devolvidas.size() / k;
                        // A returned key is claimed by one row only. If a group holds key 7 twice,
                        // the database returns 7 once: the first row takes it, and the second
                        // stays unwritten and is treated as a duplicate further on.
                        std::vector<bool> tomada(devolvidos, false);
                        size_t achadas = 0, proxima = 0;
                        for (int l = 0; l < linhas && achadas < devolvidos; ++l) {
                            const QVariantList& vs = grupo[size_t(l)];
                            for (size_t t = 0; t < devolvidos; ++t) {
                                // The search starts after the last match and wraps around. With
                                // keys 1, 2, 3 sent and 2 already taken, 1 and 3 come back: the
                                // first row takes 1, the second finds nothing, and the third
                                // starts at 3 and matches at once.
                                const size_t d = (proxima + t) % devolvidos;
                                if (tomada[d])
                                    continue;
                                size_t j = 0;
                                while (j < k && devolvidas[d * k + j] == vs[colChave[j]].toLongLong())
                                    ++j;
                                if (j < k)
                                    continue;
                                tomada[d] = true;
                                escrita[size_t(l)] = true;
                                ++achadas;
                                proxima = d + 1;
                                break;
                            }
                        }
                        r.Inseridos += int(achadas);
                        // A returned key that no row claimed means the count of written rows
                        // cannot be relied on. This is not an EDatabaseError, so the catch below
                        // lets it pass and the whole write is rolled back.
                        if (achadas != devolvidos)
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
            // Rows that the group wrote are done; the rest fall through to the single insert.
            if (emGrupo && escrita[size_t(i - grupoDe)])
                continue;
            // The values are read afresh from the dataset, so changes AntesGravar made for the
            // group attempt are not applied on top of themselves when it is called again.
            lerLinha(i, valores);
            TnLinhaGravacao linha(p.indices, valores, i);
            if (opcoes.AntesGravar)
                opcoes.AntesGravar(linha);
            // Leaves by break once the row is settled, or by exception. Only uaRetry goes round
            // again, with the same value list.
            for (int tentativa = 1;; ++tentativa) {
                try {
                    const int feitas = direto(p.insercao, [&](auto& cmd) {
                        ligar(cmd, 0, valores);
                        return cmd.Executar();
                    });
                    // With "on conflict do nothing" a taken key gives zero rows instead of an
                    // error. Raising the error here sends both engines through the same handling
                    // of duplicates.
                    if (feitas == 0)
                        throw EDatabaseError(QStringLiteral("Chave duplicada em %1.").arg(tabela.toUpper()),
                                             TipoErroBanco::ChavePrimaria, tabela.toUpper());
                    ++r.Inseridos;
                    break;
                } catch (const EDatabaseError& e) {
                    const bool chaveRepetida = e.Tipo() == TipoErroBanco::ChavePrimaria || e.Tipo() == TipoErroBanco::Unico;
                    // without a savepoint any other refusal ended the server's transaction
                    if (semSavepoint && !chaveRepetida)
                        throw;
                    // When AoRecusar is given, it decides alone: each path in this block retries,
                    // leaves the loop or throws, so the update of an existing row below is not
                    // reached, whatever `Alterar` says.
                    if (opcoes.AoRecusar) {
                        const TUpdateAction acao = opcoes.AoRecusar(linha, e);
                        // Attempts 1 to 9 may be repeated; a uaRetry on the tenth is treated as an
                        // ordinary refusal, so a callback that keeps asking cannot loop forever.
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
                        // Thrown again inside this try, so that a refusal other than a duplicate
                        // and a failed update end in the same catch below.
                        if (!chaveRepetida)
                            throw;
                        if (!opcoes.Alterar || p.chave.isEmpty()) {
                            ++r.Ignorados;
                        } else {
                            // With nothing to set, no statement runs and the existing row still
                            // counts as altered.
                            if (!p.update.isEmpty()) {
                                const int feitas = direto(p.update, [&](auto& cmd) {
                                    for (size_t k = 0; k < p.ordemUpdate.size(); ++k) {
                                        const int c = p.ordemUpdate[k];
                                        // Mark k of the update takes the value at position
                                        // `ordemUpdate[k]`, which puts the key's values last.
                                        cmd.Ligar(int(k), gravado(size_t(c), valores[c]));
                                    }
                                    return cmd.Executar();
                                });
                                // Exactly one row must match the key. If the duplicate was in
                                // another unique column, the key itself may match no row, and that
                                // is reported as not found.
                                if (feitas != 1)
                                    throw EDatabaseError(QStringLiteral("Registro não encontrado ou alterado por outro usuário."),
                                                         TipoErroBanco::NaoEncontrado, tabela.toUpper());
                            }
                            ++r.Alterados;
                        }
                    } catch (const EDatabaseError& e2) {
                        // Stopping here undoes the rows already written too. Otherwise the refusal
                        // is noted under the row's number counted from 1, and the next row
                        // follows.
                        if (opcoes.PararNoErro)
                            throw;
                        r.Erros << QStringLiteral("Linha %1: %2").arg(i + 1).arg(e2.Message());
                    }
                    break;
                }
            }
        }
    } catch (...) {
        // Catches everything, exceptions thrown by the callbacks included, so the transaction is
        // not left open; the counts gathered so far are lost with it.
        con.RollBack(1);
        throw;
    }
    // Commits even when some rows were refused and listed in `Erros`, so the caller must look
    // there to know whether the write was complete.
    con.Commit(1);
    return r;
}

} // namespace Nutildb
